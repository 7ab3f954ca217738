// The rendered output as the screen shows it: 32-bit pixels with the
// transparency mask folded into their alpha.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace picsort::rotateimage {

// Top-down premultiplied ARGB32 pixels of a rendered output: 0xFFRRGGBB where
// the mask says draw, 0 where it says transparent.
struct DisplayImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Builds `display` from a valid 8- or 24-bit output and its mask of the same
// size; false (and `display` emptied) when either is not valid.
bool buildDisplayImage(std::span<const std::uint8_t> output, std::span<const std::uint8_t> mask, DisplayImage& display);

}  // namespace picsort::rotateimage
