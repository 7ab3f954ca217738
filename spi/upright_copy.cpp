#include "spi/upright_copy.h"

#include <algorithm>
#include <cstring>

#include "graphics/dib.h"
#include "plugins/susie_api.h"
#include "spi/on_white.h"

namespace picsort::spi {

namespace {

// Where destination pixel (0, 0) comes from and how the source position moves
// with each step right (a) and each step down (b) in the upright picture.
struct Walk {
  int originX, originY;  // 0 or 1: first or last column / row
  int ax, ay, bx, by;
};

constexpr Walk kWalks[9] = {
    {0, 0, 1, 0, 0, 1},    // (unused)
    {0, 0, 1, 0, 0, 1},    // 1
    {1, 0, -1, 0, 0, 1},   // 2
    {1, 1, -1, 0, 0, -1},  // 3
    {0, 1, 1, 0, 0, -1},   // 4
    {0, 0, 0, 1, 1, 0},    // 5
    {0, 1, 0, -1, 1, 0},   // 6
    {1, 1, 0, -1, -1, 0},  // 7
    {1, 0, 0, 1, -1, 0},   // 8
};

int bytesPerPixel(SampleOrder order) {
  switch (order) {
    case SampleOrder::Rgb:
    case SampleOrder::Bgr:
      return 3;
    case SampleOrder::Rgba:
    case SampleOrder::RgbaPremultiplied:
      return 4;
    case SampleOrder::Grey:
      return 1;
  }
  return 3;
}

// Writes `count` B,G,R pixels read from `source` onwards, `step` bytes apart.
template <SampleOrder order>
void convertRun(const std::uint8_t* source, std::ptrdiff_t step, std::uint8_t* bgr, int count) {
  for (int i = 0; i < count; ++i, source += step, bgr += 3) {
    if constexpr (order == SampleOrder::Rgb) {
      bgr[0] = source[2], bgr[1] = source[1], bgr[2] = source[0];
    } else if constexpr (order == SampleOrder::Bgr) {
      bgr[0] = source[0], bgr[1] = source[1], bgr[2] = source[2];
    } else if constexpr (order == SampleOrder::Rgba) {
      bgr[0] = onWhite(source[2], source[3]), bgr[1] = onWhite(source[1], source[3]);
      bgr[2] = onWhite(source[0], source[3]);
    } else if constexpr (order == SampleOrder::RgbaPremultiplied) {
      const unsigned white = 255u - source[3];
      bgr[0] = static_cast<std::uint8_t>(std::min(255u, source[2] + white));
      bgr[1] = static_cast<std::uint8_t>(std::min(255u, source[1] + white));
      bgr[2] = static_cast<std::uint8_t>(std::min(255u, source[0] + white));
    } else {
      bgr[0] = bgr[1] = bgr[2] = source[0];
    }
  }
}

using RunConverter = void (*)(const std::uint8_t*, std::ptrdiff_t, std::uint8_t*, int);

RunConverter converterFor(SampleOrder order) {
  switch (order) {
    case SampleOrder::Rgb:
      return convertRun<SampleOrder::Rgb>;
    case SampleOrder::Bgr:
      return convertRun<SampleOrder::Bgr>;
    case SampleOrder::Rgba:
      return convertRun<SampleOrder::Rgba>;
    case SampleOrder::RgbaPremultiplied:
      return convertRun<SampleOrder::RgbaPremultiplied>;
    case SampleOrder::Grey:
      return convertRun<SampleOrder::Grey>;
  }
  return convertRun<SampleOrder::Rgb>;
}

}  // namespace

int validOrientation(int orientation) { return orientation >= 1 && orientation <= 8 ? orientation : 1; }

std::pair<int, int> uprightSize(int width, int height, int orientation) {
  return validOrientation(orientation) >= 5 ? std::pair{height, width} : std::pair{width, height};
}

int reportUprightSize(std::int64_t width, std::int64_t height, int orientation, PictureInfo& info) {
  if (width <= 0 || height <= 0) return SPI_OUT_OF_ORDER;
  if (width > INT32_MAX || height > INT32_MAX ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > graphics::kMaxPixels) {
    return SPI_NO_MEMORY;
  }
  const auto [uprightWidth, uprightHeight] =
      uprightSize(static_cast<int>(width), static_cast<int>(height), orientation);
  info.width = uprightWidth;
  info.height = uprightHeight;
  info.colorDepth = 24;
  return SPI_ALL_RIGHT;
}

void writeUpright(const StoredPixels& pixels, int orientation, const RowTarget& rowAt) {
  orientation = validOrientation(orientation);
  const auto [width, height] = uprightSize(pixels.width, pixels.height, orientation);
  const Walk& walk = kWalks[orientation];
  const std::ptrdiff_t bpp = bytesPerPixel(pixels.order);
  const std::ptrdiff_t stepRight = walk.ax * bpp + walk.ay * pixels.stride;
  const std::ptrdiff_t stepDown = walk.bx * bpp + walk.by * pixels.stride;
  const std::uint8_t* origin = pixels.data + walk.originX * (pixels.width - 1) * bpp +
                               walk.originY * static_cast<std::ptrdiff_t>(pixels.height - 1) * pixels.stride;
  const RunConverter convert = converterFor(pixels.order);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = origin + y * stepDown;
    if (pixels.order == SampleOrder::Bgr && stepRight == 3) {
      std::memcpy(rowAt(y), source, static_cast<std::size_t>(width) * 3);
    } else {
      convert(source, stepRight, rowAt(y), width);
    }
  }
}

int copyUpright(const StoredPixels& pixels, int orientation, DibBlocks& blocks) {
  const auto [width, height] = uprightSize(pixels.width, pixels.height, orientation);
  if (!pixels.data || !blocks.allocate(width, height, 24, 0)) return SPI_NO_MEMORY;
  writeUpright(pixels, orientation, [&blocks](int y) { return blocks.row(y); });
  return SPI_ALL_RIGHT;
}

}  // namespace picsort::spi
