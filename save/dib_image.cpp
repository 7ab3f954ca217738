#include "save/dib_image.h"

#include <cstring>

namespace picsort::save {

QImage toQImage(const graphics::Dib& picture) {
  if (picture.empty()) return {};
  const int w = picture.width();
  const int h = picture.height();
  if (picture.bitCount() == 8) {
    QImage image(w, h, QImage::Format_Indexed8);
    if (image.isNull()) return {};
    QList<QRgb> table;
    for (std::uint32_t colour : picture.palette()) {
      if (table.size() == 256) break;
      table.append(0xff000000u | colour);
    }
    while (table.size() < 256) table.append(0xff000000u);
    image.setColorTable(table);
    for (int y = 0; y < h; ++y) std::memcpy(image.scanLine(y), picture.row(y), static_cast<std::size_t>(w));
    return image;
  }
  QImage image(w, h, QImage::Format_BGR888);
  if (image.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    if (picture.bitCount() == 24) {
      std::memcpy(image.scanLine(y), picture.row(y), static_cast<std::size_t>(w) * 3);
      continue;
    }
    uchar* out = image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t rgb = picture.pixel(x, y);
      *out++ = static_cast<uchar>(rgb);
      *out++ = static_cast<uchar>(rgb >> 8);
      *out++ = static_cast<uchar>(rgb >> 16);
    }
  }
  return image;
}

}  // namespace picsort::save
