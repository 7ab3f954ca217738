#include "graphics/jpeg_rows.h"

namespace picsort::graphics::jpeg {

namespace {
// a × b / 255, rounded.
std::uint8_t scale(unsigned a, unsigned b) {
  const unsigned t = a * b + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}
}  // namespace

void cmykToBgr(const std::uint8_t* cmyk, int width, bool adobeInverted, std::uint8_t* bgr) {
  for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!adobeInverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    bgr[0] = scale(y, k);
    bgr[1] = scale(m, k);
    bgr[2] = scale(c, k);
  }
}

void dibRowToBgr(const Dib& picture, int y, std::uint8_t* bgr) {
  for (int x = 0; x < picture.width(); ++x, bgr += 3) {
    const std::uint32_t c = picture.pixel(x, y);
    bgr[0] = static_cast<std::uint8_t>(c);
    bgr[1] = static_cast<std::uint8_t>(c >> 8);
    bgr[2] = static_cast<std::uint8_t>(c >> 16);
  }
}

}  // namespace picsort::graphics::jpeg
