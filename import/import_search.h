// The search of an import: every file anywhere below the source folder of a
// camera card, depth first; the pictures the file list shows and their
// sidecars are to be copied, every other file is named with the reason.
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
};

// One file (or unreadable folder) that was not copied.
struct SkippedFile {
  std::string path;
  SkipReason reason = SkipReason::NotAPicture;
  int error = 0;  // the errno of a failed copy or folder read
};

// What the search of a card found.
struct CardSearch {
  std::vector<std::string> found;    // full paths to copy, in search order
  std::vector<SkippedFile> skipped;  // files left out and folders that could not be read, in search order
};

// Searches `folder` (ending with "/"): each folder's entries in name order, a
// subfolder searched at once before the next entry. Found are the files that
// match `mask` and the sidecars (".xmp") of the same base name as a picture
// beside them (letter case ignored). Hidden (dot) entries count like any
// other; a folder reached through a symbolic link is not entered, so a link
// loop cannot make the search endless.
CardSearch searchCard(const std::string& folder, const std::string& mask);

}  // namespace picsort::import
