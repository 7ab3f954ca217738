#include "listing/name_rules.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace picsort::listing {

bool isOneLevelName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string fileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withTrailingSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

std::string extensionOf(const std::string& path) {
  const std::string name = fileNamePart(path);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool sameExtension(const std::string& a, const std::string& b) { return platform::equalIgnoringAsciiCase(a, b); }

std::string folderCaption(const std::string& folder) {
  if (!folder.empty() && folder.back() == '/') return folder;
  return fileNamePart(folder);
}

}  // namespace picsort::listing
