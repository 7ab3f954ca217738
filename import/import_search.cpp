#include "import/import_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace picsort::import {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Name order of the file list: letter case ignored, then the bytes, so the
// result does not depend on the order the file system keeps its entries in.
bool nameBefore(const std::string& a, const std::string& b) {
  const auto folded = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [](char x, char y) { return lower(x) < lower(y); });
  if (folded) return true;
  const auto after = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                  [](char x, char y) { return lower(x) < lower(y); });
  return !after && a < b;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// One entry of a folder: its name and whether it is a folder to enter.
struct Entry {
  std::string name;
  bool folder = false;
};

// The entries of `folder` without "." and "..", in name order; none when unreadable.
std::vector<Entry> readFolder(const std::string& folder) {
  std::vector<Entry> entries;
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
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
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return nameBefore(a.name, b.name); });
  return entries;
}

}  // namespace

bool isImportedPicture(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = path.substr(dot);
  return equalsIgnoringCase(extension, ".jpg") || equalsIgnoringCase(extension, ".jpeg") ||
         equalsIgnoringCase(extension, ".bmp");
}

std::vector<std::string> findPictures(const std::string& folder) {
  std::vector<std::string> found;
  // An explicit stack of open folders keeps a deeply nested card off the call stack.
  struct Level {
    std::string folder;
    std::vector<Entry> entries;
    std::size_t next = 0;
  };
  std::vector<Level> stack;
  stack.push_back({folder, readFolder(folder), 0});
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.entries.size()) {
      stack.pop_back();
      continue;
    }
    const Entry& entry = level.entries[level.next++];
    std::string path = level.folder + entry.name;
    if (entry.folder) {
      path += '/';
      std::vector<Entry> inner = readFolder(path);
      stack.push_back({std::move(path), std::move(inner), 0});
    } else if (isImportedPicture(path)) {
      found.push_back(std::move(path));
    }
  }
  return found;
}

}  // namespace picsort::import
