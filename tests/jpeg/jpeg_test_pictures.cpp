#include "tests/jpeg/jpeg_test_pictures.h"

#include <cstdlib>

namespace picsort::testing {

namespace {
int channelDiff(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
  return sum;
}
}  // namespace

graphics::Dib gradient(int w, int h) {
  graphics::Dib d;
  d.create(w, h, 24);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = d.mutableRow(y);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = 128;                                                           // blue
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));  // green
      row[3 * x + 2] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));  // red
    }
  }
  return d;
}

double meanColourError(const graphics::Dib& a, const graphics::Dib& b) {
  long long sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += channelDiff(a.pixel(x, y), b.pixel(x, y));
  return double(sum) / (3.0 * a.width() * a.height());
}

double meanColourError(const graphics::Dib& picture, std::uint32_t colour) {
  long long sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) sum += channelDiff(picture.pixel(x, y), colour);
  return double(sum) / (3.0 * picture.width() * picture.height());
}

}  // namespace picsort::testing
