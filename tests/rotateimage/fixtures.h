// Small pictures and BMP streams for the rotating image control's tests, and
// readers for its output and mask images.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "graphics/dib.h"
#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {
class RotateImage;
}

namespace picsort::testing {

// Colour of source pixel (x, row) with rows counted from the bottom, as stored.
using PixelFn = std::function<std::uint32_t(int x, int row)>;

// A 24-bit picture coloured by `fn`.
graphics::Dib makeDib24(int width, int height, const PixelFn& fn);

// An 8-bit picture with `palette` whose pixel (x, row from bottom) is index fn(x, row).
graphics::Dib makeDib8(int width, int height, std::vector<std::uint32_t> palette,
                       const std::function<std::uint8_t(int, int)>& fn);

// A distinct colour for every position of a picture up to 4096 pixels wide.
std::uint32_t uniqueColour(int x, int row);

// Header fields of a hand-made BMP stream; `rows` are the stored pixel bytes
// (bottom row first, padded), `table` the colour table as written.
struct BmpSpec {
  int width = 1;
  int height = 1;
  int bitCount = 24;
  std::int32_t colourCount = 0;
  std::uint32_t compression = 0;
  // Written pixel-data offset; 0 means 54 + table size. The rows always follow
  // the table, so an offset inside the table points before them.
  std::uint32_t offBits = 0;
  std::uint32_t infoSize = 40;
  std::vector<std::uint32_t> table;
  std::vector<std::uint8_t> rows;
};
std::vector<std::uint8_t> makeBmpStream(const BmpSpec& layout);

// Readers of a valid output image (stored rows, bottom first).
int imageWidth(std::span<const std::uint8_t> image);
int imageHeight(std::span<const std::uint8_t> image);
int imageBitCount(std::span<const std::uint8_t> image);
// The same readers over a view: the control's source need not be a file image.
// 0x00RRGGBB of a 24-bit pixel, or the colour-table entry of an 8-bit one.
std::uint32_t imagePixel(std::span<const std::uint8_t> image, int x, int row);
std::uint32_t imagePixel(const rotateimage::BmpView& view, int x, int row);
// The raw byte of an 8-bit pixel (its index).
std::uint8_t imageIndex(std::span<const std::uint8_t> image, int x, int row);
std::uint8_t imageIndex(const rotateimage::BmpView& view, int x, int row);
// Colour-table entry i.
std::uint32_t imageTableEntry(std::span<const std::uint8_t> image, int i);
std::uint32_t imageTableEntry(const rotateimage::BmpView& view, int i);

// What the control has rendered, as the program saves it (saveToBitmap) and
// written as a BMP file image for the readers above; empty when nothing is rendered.
std::vector<std::uint8_t> renderedImage(const rotateimage::RotateImage& image);
// 1 where the control shows output pixel (x, row from the bottom) transparent
// (outside the picture), 0 where it draws it, as its display image says.
std::uint8_t shownMask(rotateimage::RotateImage& image, int x, int row);

}  // namespace picsort::testing
