// Whole-file reading and replacing for the control's load and save commands.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace picsort::rotateimage {

// The bytes of the file; throws std::system_error when it cannot be read.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// Creates or replaces `path` with `bytes`: written to a temporary file beside
// it and renamed over, so a failed write never leaves a partial file under
// that name. Throws std::system_error on failure.
void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace picsort::rotateimage
