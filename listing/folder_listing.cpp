#include "listing/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/ascii_case.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace picsort::listing {

namespace {

bool matchPattern(const char* pattern, const char* name) {
  // Iterative wildcard match with one backtrack point for the last "*".
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || platform::lowerAscii(*pattern) == platform::lowerAscii(*name)) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// Entries of `folder` that `wanted` accepts and that are (or, for links, point
// to) the kind asked for. Names are filtered before the costly look at each
// entry, and the entry's type from the folder itself spares that look where
// the file system gives it (a card of thousands of pictures lists without a stat each).
std::vector<std::string> entries(const std::string& folder, bool wantFolders, const NameFilter& wanted) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    if (entry->d_name[0] == '.' || (wanted && !wanted(entry->d_name))) continue;
    bool wantedKind = false;
    if (entry->d_type == DT_REG || entry->d_type == DT_DIR) {
      wantedKind = (entry->d_type == DT_DIR) == wantFolders;
    } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      if (fstatat(dirfd(dir.get()), entry->d_name, &info, 0) != 0) continue;
      wantedKind = wantFolders ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    }
    if (wantedKind) names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end(), platform::listsBefore);
  return names;
}

}  // namespace

bool matchesMask(const std::string& name, const std::string& mask) {
  std::size_t start = 0;
  while (start <= mask.size()) {
    const std::size_t end = std::min(mask.find(';', start), mask.size());
    const std::string pattern = mask.substr(start, end - start);
    if (!pattern.empty() && matchPattern(pattern.c_str(), name.c_str())) return true;
    start = end + 1;
  }
  return false;
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& mask) {
  return listFilesWhere(folder, [&mask](const std::string& name) { return matchesMask(name, mask); });
}

std::vector<std::string> listFilesWhere(const std::string& folder, const NameFilter& wanted) {
  return entries(folder, false, wanted);
}

std::vector<std::string> listSubfolders(const std::string& folder) { return entries(folder, true, {}); }

std::vector<std::string> ancestors(const std::string& folder) {
  std::vector<std::string> chain{"/"};
  std::size_t pos = 1;
  while (pos < folder.size()) {
    const std::size_t next = std::min(folder.find('/', pos), folder.size());
    if (next > pos) chain.push_back(folder.substr(0, next));
    pos = next + 1;
  }
  return chain;
}

std::string displayName(std::string_view nameBytes) {
  if (platform::isValidUtf8(nameBytes)) return std::string(nameBytes);
  if (std::optional<std::string> cp932 = platform::cp932ToUtf8Exact(nameBytes)) return *std::move(cp932);
  return platform::utf8Replacing(nameBytes);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string parentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace picsort::listing
