// Whole-file reads and writes shared by the picture codecs (BMP and JPEG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace picsort::graphics::fileio {

// Outcome of a whole-file read or write: 0, or the errno of the call that failed.
struct FileIoResult {
  int error = 0;
  // True when the file was bigger than the caller's limit (nothing read).
  bool tooLarge = false;
  // True when the file did not start with the caller's signature (nothing more read).
  bool unrecognised = false;
  bool ok() const { return error == 0 && !tooLarge && !unrecognised; }
};

// How many of a file's first bytes a HeadLimit sees (fewer when the file is shorter).
inline constexpr std::size_t kHeadBytes = std::size_t{128} << 10;

// The longest file a reader accepts, judged from the file's first bytes (the
// picture size its header gives); 0 when the head does not tell.
using HeadLimit = std::function<std::uint64_t(std::span<const std::uint8_t> head)>;

// Reads the whole file into `bytes`, refusing files that do not start with
// `signature` (checked first), or are longer than `maxBytes` or than what
// `limit` allows for the picture their head describes.
FileIoResult readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::span<const std::uint8_t> signature = {}, const HeadLimit& limit = {});

// Creates or truncates `path` and writes `bytes`; a file that could not be
// written completely is removed, so no half-written picture stays behind.
FileIoResult writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace picsort::graphics::fileio
