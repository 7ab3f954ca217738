#include "graphics/histogram.h"

namespace picsort::graphics {

namespace {

// Calls `visit(r, g, b)` for every pixel of row y; 24- and 32-bit rows are
// read straight, other depths through the colour table.
template <typename Visit>
void forEachPixel(const Dib& picture, int y, Visit&& visit) {
  const std::uint8_t* row = picture.row(y);
  const int width = picture.width();
  if (picture.bitCount() == 24 || picture.bitCount() == 32) {
    const int step = picture.bitCount() / 8;
    for (int x = 0; x < width; ++x, row += step) visit(row[2], row[1], row[0]);
    return;
  }
  for (int x = 0; x < width; ++x) {
    const std::uint32_t c = picture.pixel(x, y);
    visit(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
  }
}

}  // namespace

Histogram histogramOf(const Dib& picture) {
  Histogram h;
  if (picture.empty()) return h;
  for (int y = 0; y < picture.height(); ++y) {
    forEachPixel(picture, y, [&h](int r, int g, int b) {
      ++h.red[r];
      ++h.green[g];
      ++h.blue[b];
      ++h.luminance[luminanceOf(r, g, b)];
    });
  }
  h.pixels = static_cast<std::uint64_t>(picture.width()) * static_cast<std::uint64_t>(picture.height());
  return h;
}

ClipMask clipMaskOf(const Dib& picture) {
  ClipMask mask;
  if (picture.empty()) return mask;
  mask.width = picture.width();
  mask.height = picture.height();
  mask.stride = (static_cast<std::size_t>(mask.width) + 3) & ~std::size_t{3};
  mask.bytes.assign(mask.stride * static_cast<std::size_t>(mask.height), 0);
  for (int y = 0; y < mask.height; ++y) {
    std::uint8_t* out = mask.bytes.data() + static_cast<std::size_t>(y) * mask.stride;
    forEachPixel(picture, y, [&](int r, int g, int b) {
      Clipped c = Clipped::None;
      if (r == 255 || g == 255 || b == 255) {
        c = Clipped::Highlight;
      } else if ((r | g | b) == 0) {
        c = Clipped::Shadow;
      }
      if (c != Clipped::None) mask.clean = false;
      *out++ = static_cast<std::uint8_t>(c);
    });
  }
  return mask;
}

}  // namespace picsort::graphics
