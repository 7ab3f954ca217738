// What the file list holds: the names read from its folder and the entries
// made of them, kept in step with the changes the program itself makes in the
// folder (a move, a deletion, a rename, an undo), so that such a change costs
// the entries of the groups it touched, not a new read of the whole folder.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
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
  // Costs the rows and names of the groups touched (found by binary search),
  // not a pass over the whole folder.
  ListEdit change(const std::vector<std::string>& gone, const std::vector<std::string>& added);

  // Full paths of the companions of the picture `path`, as listing::companionPaths
  // gives them, from the names held: only when `path` is a held name of the
  // list's folder and the folder is unchanged since the list last knew it (its
  // modification time, taken before each read and after each change the
  // program reports); else nothing, and a read of the folder is what answers.
  std::optional<std::vector<std::string>> companionPaths(const std::string& path) const;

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
  // The names held whose group base is `base`, in list order.
  std::vector<std::string> namesOfBase(const std::string& base) const;

  // What identifies the folder's state of entries: its file system, inode and modification time.
  struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool known = false;
  };
  static FolderStamp stampOf(const std::string& folder);

  std::string folder_;
  std::string shownMask_;
  std::string pictureMask_;
  bool grouping_ = true;
  // The names read, in list order.
  std::vector<std::string> names_;
  std::vector<listing::ListEntry> entries_;
  // The folder as it was when its names were last read or changed by the program.
  FolderStamp stamp_;
};

}  // namespace picsort::listing
