// Byte comparison of two files, so an undo deletes a copy only while it still
// is one.
#pragma once

#include <string>

namespace picsort::sorting {

// True when both paths name readable regular files with the same bytes; false
// when either cannot be read.
bool sameFileContents(const std::string& a, const std::string& b);

}  // namespace picsort::sorting
