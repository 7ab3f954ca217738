// What earlier imports took from a card: one file per card volume in the
// state folder, a line per file copied (its path on the card, size and time,
// and where it went), so that a second import copies only what is new.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/mount_table.h"

namespace picsort::import {

// The volume a card folder lies on: its mount point and an identity that
// stays from one insertion to the next (the file system's UUID where the
// system names one, else its device and mount point).
struct CardVolume {
  std::string mountPoint;
  std::string identity;
};

// The volume that holds `folder`, by the mount table `entries`.
CardVolume cardVolumeOf(const std::string& folder, const std::vector<platform::MountEntry>& entries,
                        const platform::DeviceFolders& devices = {});

class ImportRecord {
 public:
  // The record of `volume` kept in `recordFolder` (made when first saved).
  ImportRecord(std::string recordFolder, CardVolume volume);

  // The record file of the volume.
  const std::string& path() const { return path_; }

  // Reads the record; a missing file is an empty record. 0 or the errno.
  int load();
  // Whether the file at `source` with that size and time was copied before.
  bool holds(const std::string& source, off_t size, const timespec& modified) const;
  // Notes a file copied now; save() writes it.
  void add(const std::string& source, off_t size, const timespec& modified, const std::string& target);
  // Appends the files added since the last save and syncs the record. 0 or the errno.
  int save();

 private:
  using Key = std::tuple<std::string, off_t, time_t, long>;
  Key keyOf(const std::string& source, off_t size, const timespec& modified) const;

  std::string folder_;
  CardVolume volume_;
  std::string path_;
  std::set<Key> held_;
  std::vector<std::string> added_;  // lines not yet written
};

}  // namespace picsort::import
