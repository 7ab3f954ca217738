#include "graphics/histogram.h"

#include <algorithm>

namespace picsort::graphics {

namespace {

// Calls `visit(x, r, g, b)` for every pixel of row y; 24- and 32-bit rows are
// read straight, other depths through the colour table.
template <typename Visit>
void forEachPixel(const Dib& picture, int y, int step, Visit&& visit) {
  const std::uint8_t* row = picture.row(y);
  const int width = picture.width();
  if (picture.bitCount() == 24 || picture.bitCount() == 32) {
    const int bytes = picture.bitCount() / 8 * step;
    for (int x = 0; x < width; x += step, row += bytes) visit(x, row[2], row[1], row[0]);
    return;
  }
  for (int x = 0; x < width; x += step) {
    const std::uint32_t c = picture.pixel(x, y);
    visit(x, static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
  }
}

}  // namespace

Tones tonesOf(const Dib& picture, int maskSide, std::uint64_t sampled) {
  Tones t;
  if (picture.empty()) return t;
  const auto counted = [&picture](int step) {
    return static_cast<std::uint64_t>((picture.width() + step - 1) / step) *
           static_cast<std::uint64_t>((picture.height() + step - 1) / step);
  };
  while (sampled > 0 && counted(t.step) > sampled) ++t.step;
  const int longSide = std::max(picture.width(), picture.height());
  ClipMask& mask = t.clips;
  // A cell holds at least one counted pixel, so the mask has no unmarked stripes between counted rows.
  mask.cell = std::max(t.step, maskSide > 0 ? (longSide + maskSide - 1) / maskSide : 1);
  mask.pictureWidth = picture.width();
  mask.pictureHeight = picture.height();
  mask.width = (picture.width() + mask.cell - 1) / mask.cell;
  mask.height = (picture.height() + mask.cell - 1) / mask.cell;
  mask.stride = (static_cast<std::size_t>(mask.width) + 3) & ~std::size_t{3};
  mask.bytes.assign(mask.stride * static_cast<std::size_t>(mask.height), 0);
  Histogram& h = t.histogram;
  for (int y = 0; y < picture.height(); y += t.step) {
    std::uint8_t* cells = mask.bytes.data() + static_cast<std::size_t>(y / mask.cell) * mask.stride;
    forEachPixel(picture, y, t.step, [&](int x, int r, int g, int b) {
      ++h.red[r];
      ++h.green[g];
      ++h.blue[b];
      ++h.luminance[luminanceOf(r, g, b)];
      // Most pixels are neither: the mask is written only for those that are.
      if (r == 255 || g == 255 || b == 255) {
        ++t.highlightPixels;
        cells[x / mask.cell] = static_cast<std::uint8_t>(Clipped::Highlight);
      } else if ((r | g | b) == 0) {
        ++t.shadowPixels;
        std::uint8_t& cell = cells[x / mask.cell];
        cell = std::max(cell, static_cast<std::uint8_t>(Clipped::Shadow));
      }
    });
  }
  h.pixels = counted(t.step);
  return t;
}

}  // namespace picsort::graphics
