#include "import/import_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/ascii_case.h"

namespace picsort::import {

namespace {

// The camera sidecar that is a clip's small preview picture.
constexpr const char* kThumbnailSidecarExtension = ".thm";

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// One entry of a folder: its name and whether it is a folder to enter.
struct Entry {
  std::string name;
  bool folder = false;
};

// The entries of `folder` without "." and "..", in name order; `error` gets
// the errno when the folder cannot be read.
std::vector<Entry> readFolder(const std::string& folder, int& error) {
  std::vector<Entry> entries;
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  error = dir ? 0 : errno;
  if (!dir) return entries;
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st {};
      isFolder = ::lstat((folder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({name, isFolder});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return platform::listsBefore(a.name, b.name); });
  return entries;
}

// An open folder of the search: its entries, the next one, and the base names of its pictures.
struct Level {
  std::string folder;
  std::vector<Entry> entries;
  std::set<std::string> pictureBases;  // letter case folded
  std::size_t next = 0;
};

// Whether the search takes `name` as a picture or (with the whole card) a clip.
bool takesMain(const std::string& name, const std::string& mask, bool wholeCard) {
  return listing::matchesMask(name, mask) || (wholeCard && isClipOrSound(name));
}

bool isSidecar(const std::string& name, bool wholeCard) {
  const std::string extension = listing::extensionOf(name);
  return listing::sameExtension(extension, listing::kSidecarExtension) ||
         (wholeCard && listing::sameExtension(extension, kThumbnailSidecarExtension));
}

Level enter(std::string folder, const std::string& mask, bool wholeCard, CardSearch& search) {
  Level level{std::move(folder), {}, {}, 0};
  int error = 0;
  level.entries = readFolder(level.folder, error);
  if (error != 0) search.skipped.push_back({level.folder, SkipReason::FolderUnreadable, error});
  for (const Entry& entry : level.entries) {
    if (!entry.folder && takesMain(entry.name, mask, wholeCard)) {
      level.pictureBases.insert(listing::groupBase(entry.name));
    }
  }
  return level;
}

}  // namespace

bool isClipOrSound(const std::string& name) {
  static constexpr const char* kExtensions[] = {".mov",  ".mp4", ".m4v", ".mts", ".m2ts", ".avi", ".3gp", ".mpg",
                                                ".mpeg", ".mkv", ".lrv", ".wav", ".mp3",  ".m4a", ".aac"};
  const std::string extension = listing::extensionOf(name);
  for (const char* clip : kExtensions) {
    if (listing::sameExtension(extension, clip)) return true;
  }
  return false;
}

CardSearch searchCard(const std::string& folder, const std::string& mask, bool wholeCard) {
  CardSearch search;
  // An explicit stack of open folders keeps a deeply nested card off the call stack.
  std::vector<Level> stack;
  stack.push_back(enter(folder, mask, wholeCard, search));
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.entries.size()) {
      stack.pop_back();
      continue;
    }
    const Entry& entry = level.entries[level.next++];
    std::string path = level.folder + entry.name;
    if (entry.folder) {
      stack.push_back(enter(std::move(path) + '/', mask, wholeCard, search));
    } else if (takesMain(entry.name, mask, wholeCard)) {
      search.found.push_back(std::move(path));
    } else if (isSidecar(entry.name, wholeCard)) {
      if (level.pictureBases.count(listing::groupBase(entry.name)) != 0) {
        search.found.push_back(std::move(path));
      } else {
        search.skipped.push_back({std::move(path), SkipReason::LoneSidecar, 0});
      }
    } else {
      search.skipped.push_back({std::move(path), SkipReason::NotAPicture, 0});
    }
  }
  return search;
}

}  // namespace picsort::import
