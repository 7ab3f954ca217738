#include "save/save_names.h"

#include <cstddef>

namespace picsort::save {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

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
      if (equalsIgnoringAsciiCase(fileName.substr(i, own.size()), own)) {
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
