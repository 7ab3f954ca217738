// The rendered output as the screen shows it: 32-bit pixels with the
// transparency mask folded into their alpha, for the part of the output a
// paint needs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace picsort::rotateimage {

// A rectangle of the output, from its top-left corner, top-down.
struct OutputArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(const OutputArea& other) const {
    return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
  }
};

// Top-down premultiplied ARGB32 pixels of a part of a rendered output:
// 0xFFRRGGBB where the mask says draw, 0 where it says transparent.
struct DisplayImage {
  OutputArea area;
  // No transparent pixel in the part: it can be drawn as a plain copy.
  bool opaque = true;
  std::vector<std::uint32_t> pixels;
};

// Builds `display` from the part `wanted` (clipped to the output) of a valid
// 8- or 24-bit output and its mask of the same size; false (and `display`
// emptied) when either is not valid.
bool buildDisplayImage(std::span<const std::uint8_t> output, std::span<const std::uint8_t> mask, OutputArea wanted,
                       DisplayImage& display);

}  // namespace picsort::rotateimage
