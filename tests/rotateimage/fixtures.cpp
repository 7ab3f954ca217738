#include "tests/rotateimage/fixtures.h"

#include <cstring>

#include "rotateimage/bmp_image.h"
#include "rotateimage/dib_bridge.h"
#include "rotateimage/rotate_image.h"

namespace picsort::testing {

using rotateimage::getI32;
using rotateimage::getU16;
using rotateimage::getU32;
namespace bmp = rotateimage::bmp;

graphics::Dib makeDib24(int width, int height, const PixelFn& fn) {
  graphics::Dib dib;
  dib.create(width, height, 24);
  for (int row = 0; row < height; ++row) {
    std::uint8_t* p = dib.mutableRow(height - 1 - row);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = fn(x, row);
      p[3 * x] = c & 0xFF;
      p[3 * x + 1] = (c >> 8) & 0xFF;
      p[3 * x + 2] = (c >> 16) & 0xFF;
    }
  }
  return dib;
}

graphics::Dib makeDib8(int width, int height, std::vector<std::uint32_t> palette,
                       const std::function<std::uint8_t(int, int)>& fn) {
  graphics::Dib dib;
  dib.create(width, height, 8);
  dib.setPalette(std::move(palette));
  for (int row = 0; row < height; ++row) {
    std::uint8_t* p = dib.mutableRow(height - 1 - row);
    for (int x = 0; x < width; ++x) p[x] = fn(x, row);
  }
  return dib;
}

std::uint32_t uniqueColour(int x, int row) {
  return static_cast<std::uint32_t>((row << 12) | x) * 2654435761u & 0x00FFFFFFu;
}

std::vector<std::uint8_t> makeBmpStream(const BmpSpec& s) {
  const std::uint32_t tableBytes = 4 * static_cast<std::uint32_t>(s.table.size());
  const std::uint32_t offBits = s.offBits ? s.offBits : 14 + s.infoSize + tableBytes;
  std::vector<std::uint8_t> out(14 + s.infoSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
  put32(bmp::kOffBits, offBits);
  put32(bmp::kInfoSize, s.infoSize);
  put32(bmp::kWidth, static_cast<std::uint32_t>(s.width));
  put32(bmp::kHeight, static_cast<std::uint32_t>(s.height));
  out[bmp::kPlanes] = 1;
  out[bmp::kBitCount] = static_cast<std::uint8_t>(s.bitCount);
  put32(bmp::kCompression, s.compression);
  put32(bmp::kClrUsed, static_cast<std::uint32_t>(s.colourCount));
  for (std::uint32_t c : s.table) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
  }
  if (out.size() < offBits) out.resize(offBits, 0);
  out.insert(out.end(), s.rows.begin(), s.rows.end());
  put32(bmp::kFileSize, static_cast<std::uint32_t>(out.size()));
  return out;
}

int imageWidth(std::span<const std::uint8_t> image) { return getI32(image.data(), bmp::kWidth); }
int imageHeight(std::span<const std::uint8_t> image) { return getI32(image.data(), bmp::kHeight); }
int imageBitCount(std::span<const std::uint8_t> image) { return getU16(image.data(), bmp::kBitCount); }

namespace {
// The header's fields as they stand, checked by nothing: tests read images they made.
rotateimage::BmpView rawView(std::span<const std::uint8_t> image) {
  rotateimage::BmpView view;
  view.bitCount = imageBitCount(image);
  view.rowSize =
      static_cast<std::size_t>(rotateimage::bmpRowSize(static_cast<std::uint64_t>(imageWidth(image)), view.bitCount));
  view.table = image.data() + bmp::kHeaderSize;
  view.pixels = image.data() + getU32(image.data(), bmp::kOffBits);
  return view;
}

const std::uint8_t* pixelAt(const rotateimage::BmpView& view, int x, int row) {
  return view.pixels + view.rowSize * static_cast<std::size_t>(row) + static_cast<std::size_t>(x) * (view.bitCount / 8);
}
}  // namespace

std::uint8_t imageIndex(const rotateimage::BmpView& view, int x, int row) { return *pixelAt(view, x, row); }
std::uint8_t imageIndex(std::span<const std::uint8_t> image, int x, int row) {
  return imageIndex(rawView(image), x, row);
}

std::uint32_t imageTableEntry(const rotateimage::BmpView& view, int i) {
  return getU32(view.table, 4 * static_cast<std::size_t>(i));
}
std::uint32_t imageTableEntry(std::span<const std::uint8_t> image, int i) { return imageTableEntry(rawView(image), i); }

std::uint32_t imagePixel(const rotateimage::BmpView& view, int x, int row) {
  const std::uint8_t* p = pixelAt(view, x, row);
  if (view.bitCount == 8) return imageTableEntry(view, *p);
  return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}
std::uint32_t imagePixel(std::span<const std::uint8_t> image, int x, int row) {
  return imagePixel(rawView(image), x, row);
}

std::vector<std::uint8_t> renderedImage(const rotateimage::RotateImage& image) {
  graphics::Dib saved;
  image.saveToBitmap(saved);
  return rotateimage::encodeDib(saved);
}

std::uint8_t shownMask(rotateimage::RotateImage& image, int x, int row) {
  const rotateimage::DisplayImage* display = image.displayImage(image.outputArea());
  if (!display) return 1;
  const rotateimage::OutputArea& area = display->area;
  const std::size_t at = static_cast<std::size_t>(area.height - 1 - row) * static_cast<std::size_t>(area.width) +
                         static_cast<std::size_t>(x);
  return display->pixels.at(at) == 0 ? 1 : 0;
}

}  // namespace picsort::testing
