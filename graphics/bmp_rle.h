// Decoding of the run-length compressed BMP pixel data (RLE8 and RLE4).
#pragma once

#include <cstdint>
#include <span>

#include "graphics/bmp_codec.h"

namespace picsort::graphics::bmp {

// Expands `data` (bottom row first) into `out`, an 8-bit (RLE8) or 4-bit
// (RLE4) picture already created zero-filled. Runs and deltas that leave the
// picture are clipped; data that ends before the end-of-bitmap code is Truncated.
BmpResult decodeRle(std::span<const std::uint8_t> data, bool rle4, Dib& out);

}  // namespace picsort::graphics::bmp
