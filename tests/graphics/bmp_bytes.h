// Hand-made BMP files for the reader's tests: each field written explicitly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace picsort::testing {

using Bytes = std::vector<std::uint8_t>;

// The fields of a BMP file; build() lays them out as the file would.
struct BmpSpec {
  std::uint32_t headerSize = 40;  // 12, 40, 52, 56, 108 or 124
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t colourCount = 0;       // biClrUsed
  Bytes masks;                         // after a 40-byte header, or inside a bigger one
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB; written as 3 bytes for core headers
  Bytes pixels;
  std::int64_t offBits = -1;  // -1: right after the colour table
};

// The file's bytes.
Bytes build(const BmpSpec& layout);

// Little-endian words, for pixel data and masks.
Bytes words32(std::initializer_list<std::uint32_t> values);

}  // namespace picsort::testing
