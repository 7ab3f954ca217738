// Whole-file reads and writes shared by the picture codecs (BMP and JPEG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace picsort::graphics::fileio {

// Outcome of a whole-file read or write: 0, or the errno of the call that failed.
struct FileIoResult {
  int error = 0;
  // True when the file was bigger than the caller's limit (nothing read).
  bool tooLarge = false;
  bool ok() const { return error == 0 && !tooLarge; }
};

// Reads the whole file into `bytes`, refusing files longer than `maxBytes`.
FileIoResult readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

// Creates or truncates `path` and writes `bytes`; a file that could not be
// written completely is removed, so no half-written picture stays behind.
FileIoResult writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace picsort::graphics::fileio
