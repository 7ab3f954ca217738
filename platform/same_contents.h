// Byte comparison of two files, so that an undo or a repair deletes a copy
// only while it still is one.
#pragma once

#include <string>

namespace picsort::platform {

// True when both paths name readable regular files with the same bytes; false
// when either cannot be read.
bool sameFileContents(const std::string& a, const std::string& b);

}  // namespace picsort::platform
