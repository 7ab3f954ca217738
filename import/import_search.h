// The search of an import: every file anywhere below the source folder of a
// camera card, depth first; the pictures the file list shows and their
// sidecars are to be copied (with the whole card also its clips and sound
// files and their THM sidecars), every other file is named with the reason.
#pragma once

#include <string>
#include <vector>

namespace picsort::import {

// Why a file of the card was not copied.
enum class SkipReason {
  NotAPicture,       // a format the file list does not show (movies, camera index files)
  LoneSidecar,       // a sidecar (.xmp) without a picture of its base name beside it
  FolderUnreadable,  // a folder that could not be read; nothing below it was seen
  NameTaken,         // a file of that name already stands in the target folder
  CopyFailed,        // the copy failed (full disk, card error)
  NotTried,          // the import was stopped before this file
  AlreadyImported,   // an earlier import of this card copied it (same path, size and time)
  CopyDiffers,       // the copy read back from the disk differs from the source; it was removed
};

// One file (or unreadable folder) that was not copied.
struct SkippedFile {
  SkippedFile() = default;
  SkippedFile(std::string path, SkipReason reason, int error = 0, std::string target = {})
      : path(std::move(path)), reason(reason), error(error), target(std::move(target)) {}

  std::string path;
  SkipReason reason = SkipReason::NotAPicture;
  int error = 0;  // the errno of a failed copy or folder read
  // The backup folder, for a copy into it that failed; empty for the target folder's and the search's.
  std::string target;
};

// What the search of a card found.
struct CardSearch {
  std::vector<std::string> found;    // full paths to copy, in search order
  std::vector<SkippedFile> skipped;  // files left out and folders that could not be read, in search order
};

// True for the clip and sound formats of cameras and recorders (MOV, MP4,
// MTS, AVI, WAV …), letter case ignored.
bool isClipOrSound(const std::string& name);

// Searches `folder` (ending with "/"): each folder's entries in name order, a
// subfolder searched at once before the next entry. Found are the files that
// match `mask` and the sidecars (".xmp") of the same base name as a picture
// beside them (letter case ignored). With `wholeCard` also the clips and sound
// files, and the sidecars (".xmp", ".thm") of a clip or picture beside them. Hidden (dot) entries count like any
// other; a folder reached through a symbolic link is not entered, so a link
// loop cannot make the search endless.
CardSearch searchCard(const std::string& folder, const std::string& mask, bool wholeCard = false);

}  // namespace picsort::import
