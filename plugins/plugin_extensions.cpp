#include "plugins/plugin_extensions.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"

namespace picsort::plugins {

namespace {

// More pattern texts than any plug-in has; a bound against one that never answers 0.
constexpr int kMaxPatternTexts = 64;
constexpr std::size_t kMaxExtensionLength = 16;

bool extensionCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void addOnce(std::vector<std::string>& list, std::string extension) {
  if (std::find(list.begin(), list.end(), extension) == list.end()) list.push_back(std::move(extension));
}

}  // namespace

std::vector<std::string> extensionsOfPatterns(std::string_view patterns) {
  std::vector<std::string> extensions;
  while (!patterns.empty()) {
    const std::size_t end = std::min(patterns.find(';'), patterns.size());
    const std::string_view pattern = trimmed(patterns.substr(0, end));
    patterns.remove_prefix(std::min(end + 1, patterns.size()));
    if (pattern.size() < 3 || pattern.size() > 2 + kMaxExtensionLength || !pattern.starts_with("*.")) continue;
    const std::string_view name = pattern.substr(2);
    if (!std::all_of(name.begin(), name.end(), extensionCharacter)) continue;
    // Appended to a "." of its own: GCC 12 sees a false overlap in `"." + string` (-Wrestrict).
    std::string extension(1, '.');
    extension += platform::lowerAsciiCopy(name);
    addOnce(extensions, std::move(extension));
  }
  return extensions;
}

std::string maskWithExtensions(std::string mask, const std::vector<std::string>& extensions) {
  std::vector<std::string> present = extensionsOfPatterns(mask);
  for (const std::string& extension : extensions) {
    if (extensionsOfPatterns("*" + extension) != std::vector<std::string>{extension}) continue;  // not a plain one
    if (std::find(present.begin(), present.end(), extension) != present.end()) continue;
    if (!mask.empty() && mask.back() != ';') mask += ';';
    mask += "*" + extension;
    present.push_back(extension);
  }
  return mask;
}

std::vector<std::string> announcedExtensions(SusieGetPluginInfo info) {
  std::vector<std::string> extensions;
  if (!info) return extensions;
  for (int text = 0; text < kMaxPatternTexts; ++text) {
    char buffer[256] = {};
    if (info(2 * text + 2, buffer, sizeof buffer) <= 0) break;
    buffer[sizeof buffer - 1] = '\0';  // a plug-in that fills the whole buffer still ends here
    for (std::string& extension : extensionsOfPatterns(buffer)) addOnce(extensions, std::move(extension));
  }
  return extensions;
}

}  // namespace picsort::plugins
