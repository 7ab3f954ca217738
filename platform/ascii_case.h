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
// One pass over the letters both names have: a folder of 50,000 is sorted by it.
inline bool listsBefore(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char x = lowerAscii(a[i]);
    const char y = lowerAscii(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace picsort::platform
