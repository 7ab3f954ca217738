#include "tests/view/view_pictures.h"

#include <cstdint>

#include "graphics/bmp_codec.h"
#include "graphics/dib.h"

namespace picsort::testing {

QString writePicture(const QString& folder, const QString& name, int width, int height) {
  graphics::Dib picture;
  if (!picture.create(width, height, 24)) return {};
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x * 7);
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 5);
      row[3 * x + 2] = static_cast<std::uint8_t>(x + y);
    }
  }
  const QString path = folder + QLatin1Char('/') + name;
  if (!graphics::writeBmp(picture, path.toStdString()).ok()) return {};
  return path;
}

}  // namespace picsort::testing
