#include "save/save_names.h"

#include <cstddef>

#include "platform/ascii_case.h"

namespace picsort::save {

namespace {

// The extension of the last path component, dot included; empty when none.
std::string_view extensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return {};
  return path.substr(dot);
}

}  // namespace

std::string suggestedName(std::string_view fileName, std::string_view extension) {
  const std::string_view own = extensionOf(fileName);
  std::string name;
  if (own.empty()) {
    name = fileName;
  } else {
    std::size_t i = 0;
    while (i < fileName.size()) {
      if (platform::equalIgnoringAsciiCase(fileName.substr(i, own.size()), own)) {
        i += own.size();
      } else {
        name += fileName[i++];
      }
    }
  }
  name += extension;
  return name;
}

std::string withDefaultExtension(std::string_view path, std::string_view extension) {
  std::string result(path);
  if (extensionOf(path).empty()) {
    result += '.';
    result += extension;
  }
  return result;
}

}  // namespace picsort::save
