#include "tests/support/pictures.h"

#include <algorithm>

#include "graphics/bmp_codec.h"
#include "graphics/jpeg_codec.h"

namespace picsort::testing {

graphics::Dib patternPicture(int width, int height, int seed) {
  graphics::Dib picture;
  if (!picture.create(width, height, 24)) return picture;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
      row[3 * x + 2] = static_cast<std::uint8_t>(seed * 40 + 30);
    }
  }
  return picture;
}

bool writeJpeg(const std::string& path, int width, int height, int seed) {
  return graphics::encodeJpeg(patternPicture(width, height, seed), 90, path).ok();
}

bool writeBmp(const std::string& path, int width, int height, int seed) {
  return graphics::writeBmp(patternPicture(width, height, seed), path).ok();
}

}  // namespace picsort::testing
