// Letter case as file names and extensions compare it wherever the program
// lists or matches them: ASCII letters only, the same in every locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace picsort::platform {

constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string lowerAsciiCopy(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), lowerAscii);
  return lowered;
}

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The order names are listed in, as a Windows folder listing gives it: ASCII
// case ignored, then byte order for names equal but for case, so the order is
// total and does not depend on the order the file system keeps entries in.
inline bool listsBefore(std::string_view a, std::string_view b) {
  const auto byLower = [](char x, char y) { return lowerAscii(x) < lowerAscii(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byLower)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byLower)) return false;
  return a < b;
}

}  // namespace picsort::platform
