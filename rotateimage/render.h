// Rendering of an 8- or 24-bit image through the control's inverse matrix:
// output size, nearest-neighbour sampling in 16.16 fixed point, the mask of
// what lies outside the picture and the colour stage.
#pragma once

#include <cstdint>
#include <span>

#include "rotateimage/bmp_image.h"
#include "rotateimage/color_tune.h"

namespace picsort::rotateimage {

// The inverse map: output offset (u, v) from the centre samples the source at
// (a·u + c·v, b·u + d·v) from its centre, y upward.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// The forward map (P, Q, R, S) derived from a Matrix; the matrix itself when singular.
struct Forward {
  float p = 1, q = 0, r = 0, s = 1;
};
Forward forwardOf(const Matrix& m);

// Output size and the fixed-point walk over the source for one render.
struct SamplingGrid {
  int width = 0;
  int height = 0;
  // Source position of output pixel (0, 0) and the steps per column and per row, × 65536.
  std::int64_t x0 = 0, y0 = 0;
  std::int64_t dxc = 0, dyc = 0;
  std::int64_t dxr = 0, dyr = 0;
};

// Largest output the renderer builds, in pixels.
inline constexpr std::uint64_t kMaxOutputPixels = std::uint64_t{1} << 28;

// The grid for a W × H source; false when the output would be larger than
// kMaxOutputPixels or the walk cannot be held in 64-bit fixed point (a
// degenerate or non-finite matrix).
bool samplingGrid(int sourceWidth, int sourceHeight, const Matrix& m, SamplingGrid& grid);

// Colour effects applied while rendering.
struct Effects {
  ColorTune tune = kNormalTune;
  bool negative = false;
};

// Outcome of one render.
enum class RenderResult {
  kRendered,
  kUnsupported,  // not an 8- or 24-bit image: previous output left in place
  kTooLarge,     // no usable grid: output and mask emptied
};

// Renders `src` into `output` (same depth, same colour table, tuned for
// 8 bits) and `mask` (one byte per output pixel: 0 draw, 1 outside the
// picture). The buffers' storage is reused.
RenderResult renderImage(const BmpView& src, const Matrix& m, const Effects& effects, BmpBuffer& output,
                         BmpBuffer& mask);

}  // namespace picsort::rotateimage
