#include "rotateimage/display_image.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "rotateimage/bmp_image.h"
#include "rotateimage/row_split.h"

namespace picsort::rotateimage {

namespace {

// One row of 24-bit pixels: each is loaded as a word (the next pixel's byte,
// or the row padding or guard byte, fills the top) and given full alpha.
bool convertRow(const std::uint8_t* src, const std::uint8_t* mask, std::uint32_t* dst, int width) {
  std::uint8_t hidden = 0;
  for (int x = 0; x < width; ++x) {
    std::uint32_t bgr;
    std::memcpy(&bgr, src + 3 * static_cast<std::size_t>(x), 4);
    const std::uint32_t keep = mask[x] ? 0u : ~0u;
    dst[x] = (bgr | 0xFF000000u) & keep;
    hidden |= mask[x];
  }
  return hidden == 0;
}

// One row of 8-bit pixels through the colour table.
bool convertRow(const std::uint8_t* src, const std::uint8_t* mask, std::uint32_t* dst, int width,
                const std::vector<std::uint32_t>& table) {
  std::uint8_t hidden = 0;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t keep = mask[x] ? 0u : ~0u;
    dst[x] = (table[src[x]] | 0xFF000000u) & keep;
    hidden |= mask[x];
  }
  return hidden == 0;
}

}  // namespace

bool buildDisplayImage(std::span<const std::uint8_t> output, std::span<const std::uint8_t> mask, OutputArea wanted,
                       DisplayImage& display) {
  BmpView out, mk;
  if (!viewImage(output, out) || !viewImage(mask, mk) || mk.bitCount != 8 || mk.width != out.width ||
      mk.height != out.height) {
    display = {};
    return false;
  }
  const int left = std::clamp(wanted.x, 0, out.width), top = std::clamp(wanted.y, 0, out.height);
  const int right = std::clamp(wanted.x + std::max(wanted.width, 0), left, out.width);
  const int bottom = std::clamp(wanted.y + std::max(wanted.height, 0), top, out.height);
  display.area = {left, top, right - left, bottom - top};
  display.pixels.resize(static_cast<std::size_t>(display.area.width) * static_cast<std::size_t>(display.area.height));
  std::vector<std::uint32_t> table;
  if (out.bitCount == 8) {
    table = colourTable(out);
    for (std::uint32_t& colour : table) colour &= 0x00FFFFFFu;
  }
  const std::size_t bpp = static_cast<std::size_t>(out.bitCount / 8);
  std::atomic<bool> opaque = true;
  const auto convertRows = [&](std::int64_t first, std::int64_t end) {
    bool opaqueRows = true;
    for (std::int64_t i = first; i < end; ++i) {
      // Stored rows run bottom-up; the display runs top-down.
      const std::size_t stored = static_cast<std::size_t>(out.height - 1 - top - i);
      const std::uint8_t* src = out.pixels + out.rowSize * stored + bpp * static_cast<std::size_t>(left);
      const std::uint8_t* m = mk.pixels + mk.rowSize * stored + static_cast<std::size_t>(left);
      std::uint32_t* dst =
          display.pixels.data() + static_cast<std::size_t>(display.area.width) * static_cast<std::size_t>(i);
      const bool opaqueRow = out.bitCount == 8 ? convertRow(src, m, dst, display.area.width, table)
                                               : convertRow(src, m, dst, display.area.width);
      opaqueRows = opaqueRows && opaqueRow;
    }
    if (!opaqueRows) opaque.store(false, std::memory_order_relaxed);
  };
  splitRows(display.area.height, display.pixels.size(), convertRows);
  display.opaque = opaque.load(std::memory_order_relaxed);
  return true;
}

}  // namespace picsort::rotateimage
