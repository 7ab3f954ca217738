// Validation of a BMP file's headers and colour table, before any allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/bmp_codec.h"
#include "graphics/bmp_format.h"

namespace picsort::graphics::bmp {

// What the headers say about the pixel data, already checked against the file.
struct BmpLayout {
  int width = 0;
  int height = 0;        // always positive
  bool topDown = false;  // rows stored from the top (negative height in the file)
  int bitCount = 0;      // 1, 4, 8, 16, 24 or 32
  std::uint32_t compression = kRgb;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue, for bit fields
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB, only for 1, 4 and 8 bits
  std::size_t dataOffset = 0;          // first byte of the pixel data
};

// Reads and checks the headers; on success `layout` describes pixel data that
// starts inside `file` (uncompressed data is also known to be complete).
BmpResult parseBmpHeader(std::span<const std::uint8_t> file, BmpLayout& layout);

}  // namespace picsort::graphics::bmp
