// Reads and writes xmp:Rating and xmp:Label in an XMP sidecar through Exiv2.
// A write keeps everything else the sidecar holds, replaces the file whole
// (a kill leaves the old sidecar or the new one) and refuses a sidecar that
// cannot be read, so a damaged file is never overwritten.
#pragma once

#include <string>

#include "ratings/rating.h"

namespace picsort::ratings {

enum class SidecarFailure {
  None,
  Unreadable,        // the file cannot be read (errorNumber says why)
  Damaged,           // the file holds no XMP that Exiv2 can read (reason says why)
  WouldLoseContent,  // written again, some of its other contents would not come back
  NotWritten,        // the new sidecar could not be put in place (errorNumber, reason)
};

// Starts Exiv2's XMP toolkit with the lock that makes it safe on several
// threads. The first start in the process decides, and the RAW plug-in uses
// Exiv2 as well: the window calls this before any plug-in is loaded.
void startXmp();

struct SidecarRead {
  Rating rating;
  bool exists = false;
  SidecarFailure failure = SidecarFailure::None;
  int errorNumber = 0;
  std::string reason;  // English, for the log and the message's detail
};

// The rating in the sidecar at `path`; an absent sidecar is an unrated picture.
SidecarRead readSidecar(const std::string& path);

// The rating in the sidecar bytes `packet` (no file involved).
SidecarRead readSidecarPacket(const std::string& packet);

// True when `packet` may hold a rating or a label at all: a quick look before
// the full read, which most sidecars without them need not pay for.
bool mayHoldRating(const std::string& packet);

struct SidecarWrite {
  SidecarFailure failure = SidecarFailure::None;
  int errorNumber = 0;
  std::string reason;
  Rating before;         // the rating the sidecar held
  Rating after;          // the rating it holds now
  bool created = false;  // the sidecar did not exist before
  bool removed = false;  // the sidecar held nothing else and was removed (see below)
  bool ok() const { return failure == SidecarFailure::None; }
};

// Makes `change` in the sidecar at `path`, creating it when absent. 0 stars
// and no label leave the property out. With `removeWhenEmpty` a sidecar left
// holding nothing at all is removed instead, and an absent one is not made
// (an undo of the change that created it).
SidecarWrite writeSidecar(const std::string& path, const RatingChange& change, bool removeWhenEmpty = false);

}  // namespace picsort::ratings
