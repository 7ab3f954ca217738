// Copies decoded pixels, as the file stores them, into the plug-in's DIB
// blocks upright: the EXIF/TIFF orientation applied, alpha composited on white.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "spi/dib_blocks.h"

namespace picsort::spi {

// How the samples of one stored pixel lie in memory (8 bits each).
enum class SampleOrder {
  Rgb,
  Bgr,
  Rgba,               // alpha not premultiplied
  RgbaPremultiplied,  // colour already multiplied by alpha
  Grey,
};

// Decoded rows in the order the file stores them, the first row first;
// `stride` is the signed distance in bytes from one row to the next.
struct StoredPixels {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  SampleOrder order = SampleOrder::Rgb;
};

// The orientations of EXIF and TIFF: 1 as stored, 2 mirrored, 3 turned 180°,
// 4 flipped, 5 transposed, 6 turned 90° clockwise to be upright, 7
// transversed, 8 turned 90° anticlockwise. Any other value counts as 1.
int validOrientation(int orientation);

// Width and height of the upright picture.
std::pair<int, int> uprightSize(int width, int height, int orientation);

// Fills `info` with the upright size of a stored width × height picture and
// 24 bits; SPI_OUT_OF_ORDER for an empty size, SPI_NO_MEMORY above the pixel cap.
int reportUprightSize(std::int64_t width, std::int64_t height, int orientation, PictureInfo& info);

// Where row y (from the top) of the upright picture goes: width × 3 bytes of B,G,R.
using RowTarget = std::function<std::uint8_t*(int y)>;

// Writes the upright picture (of uprightSize) row by row into `rowAt`.
void writeUpright(const StoredPixels& pixels, int orientation, const RowTarget& rowAt);

// Allocates `blocks` as a 24-bit DIB of the upright picture and fills it; a Susie code.
int copyUpright(const StoredPixels& pixels, int orientation, DibBlocks& blocks);

}  // namespace picsort::spi
