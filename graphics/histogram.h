// The tonal spread of a decoded picture: luminance and red, green and blue
// counts in 256 levels, and which pixels are clipped to black or white.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/dib.h"

namespace picsort::graphics {

using Levels = std::array<std::uint32_t, 256>;

struct Histogram {
  Levels luminance{};  // Rec. 709 weights of the sRGB values, as a camera's histogram shows them
  Levels red{};
  Levels green{};
  Levels blue{};
  std::uint64_t pixels = 0;
};

// The luminance level of one sRGB pixel.
constexpr int luminanceOf(int red, int green, int blue) { return (54 * red + 183 * green + 19 * blue) >> 8; }

// What a pixel of the clip mask marks.
enum class Clipped : std::uint8_t {
  None = 0,
  Shadow = 1,     // every channel at 0: no detail left in the dark
  Highlight = 2,  // a channel at 255: that colour burnt out
};

// One byte (a Clipped value) per cell of `cell` × `cell` pixels, the
// strongest mark of the cell (a highlight before a shadow), so that a single
// burnt pixel still shows on a reduced mask. Rows from the top, each padded
// to a multiple of 4 bytes, so that it can be shown as an 8-bit picture as it is.
struct ClipMask {
  int width = 0;
  int height = 0;
  int cell = 1;
  // The size of the picture counted: the cells cover it from its top left.
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> bytes;
  Clipped at(int x, int y) const { return static_cast<Clipped>(bytes[static_cast<std::size_t>(y) * stride + x]); }
};

// The histogram and the clip mask of a picture, counted in one pass.
struct Tones {
  Histogram histogram;
  ClipMask clips;
  std::uint64_t highlightPixels = 0;  // counted pixels with a channel at 255
  std::uint64_t shadowPixels = 0;     // counted pixels black in every channel
  int step = 1;                       // every step-th row and column was counted
};

// Counts the pixels of `picture` (any depth): every pixel, or, when it has
// more than `sampled` pixels, those of every n-th row and column (n the
// smallest step that brings the count to at most `sampled`; 0: no limit) —
// a camera picture's spread and clipped share, at a fraction of the work.
// The mask has at most `maskSide` cells on its long side (0: one cell per
// pixel), cells no smaller than the step, and marks what the counted pixels show. An empty picture counts nothing.
Tones tonesOf(const Dib& picture, int maskSide = 0, std::uint64_t sampled = 0);

}  // namespace picsort::graphics
