// What the file list holds: the names read from its folder and the entries
// made of them, kept in step with the changes the program itself makes in the
// folder (a move, a deletion, a rename, an undo), so that such a change costs
// the entries of the groups it touched, not a new read of the whole folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "listing/companions.h"

namespace picsort::listing {

// How to bring a list of entries up to date: first the rows taken away (in
// the order given, each row counted in the list as it is then), then the
// entries put in (likewise). `reread` says the entries were made afresh
// instead, and the whole list is to be built again from them.
struct ListEdit {
  std::vector<int> removedRows;
  std::vector<std::pair<int, listing::ListEntry>> inserted;
  bool reread = false;
};

class FileListContents {
 public:
  // Reads the names of `folder` that a list with these masks shows or groups,
  // once the unfinished group operations that name it are repaired.
  void read(const std::string& folder, const std::string& shownMask, const std::string& pictureMask, bool grouping);
  // Shows what `shownMask` shows: from the names held when it narrows the mask
  // (every pattern of it was one of the old mask's, as a rename narrows the
  // list), else by a new read.
  void setShownMask(const std::string& shownMask);
  // The files at `gone` left the folder and those at `added` came into it
  // (full paths; those of other folders are no concern of the list). The
  // entries of their groups are made again; the others stay as they are. A
  // path that names the folder by another spelling makes it a new read.
  ListEdit change(const std::vector<std::string>& gone, const std::vector<std::string>& added);

  const std::vector<listing::ListEntry>& entries() const { return entries_; }
  // The folder's names read (the entries' members and the sidecars), in list order.
  const std::vector<std::string>& names() const { return names_; }
  const std::string& folder() const { return folder_; }

 private:
  // The mask of the names held.
  std::string listedMask() const;
  // The entries made afresh from the names held.
  void group();
  // The name of `path` when it lies in the list's folder; empty when it lies
  // elsewhere. `foreignSame` is set when its folder is the list's by another path.
  std::string nameInFolder(const std::string& path, bool& foreignSame) const;

  std::string folder_;
  std::string shownMask_;
  std::string pictureMask_;
  bool grouping_ = true;
  // The names read, in list order.
  std::vector<std::string> names_;
  std::vector<listing::ListEntry> entries_;
};

}  // namespace picsort::listing
