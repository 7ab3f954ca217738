// Reading and writing BMP files to and from the in-memory picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/dib.h"

namespace picsort::graphics {

// Why a BMP read or write ended.
enum class BmpStatus {
  Ok,
  IoError,       // the file could not be opened, read or written (see sysError)
  NotBmp,        // no "BM" signature
  BadHeader,     // inconsistent header fields (size, planes, depth for the compression)
  Unsupported,   // a valid BMP variant this reader does not decode (e.g. embedded JPEG/PNG)
  TooLarge,      // more than kMaxPixels pixels or the picture memory budget, or an absurdly large file
  Truncated,     // the file ends before its colour table or pixel data
  EmptyPicture,  // nothing to write
  OutOfMemory,   // the pixel buffer could not be allocated
};

// Outcome of a BMP operation: the status, the errno for IoError, and a short
// English detail for logs (windows word their own messages from the status).
struct BmpResult {
  BmpStatus status = BmpStatus::Ok;
  int sysError = 0;
  std::string detail;
  bool ok() const { return status == BmpStatus::Ok; }
};

// Decodes a BMP held in memory into `out` (1, 4, 8, 16, 24 or 32 bits); `out`
// is cleared on failure. Reuses `out`'s pixel buffer when it is not shared.
BmpResult readBmp(std::span<const std::uint8_t> bytes, Dib& out);

// Reads and decodes the BMP file at `path` into `out`.
BmpResult readBmp(const std::string& path, Dib& out);

// Encodes `picture` as an uncompressed bottom-up BMP (file header, 40-byte
// info header, colour table, rows) at its own depth.
BmpResult writeBmp(const Dib& picture, std::vector<std::uint8_t>& out);

// Writes `picture` as a BMP file at `path`, creating or replacing it; a file
// that could not be written completely is removed.
BmpResult writeBmp(const Dib& picture, const std::string& path);

}  // namespace picsort::graphics
