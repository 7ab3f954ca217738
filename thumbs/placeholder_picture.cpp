#include "thumbs/placeholder_picture.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include "thumbs/thumb_paging.h"

namespace picsort::thumbs {

namespace {

QImage drawPlaceholder() {
  QImage image(kCellWidth, kCellHeight, QImage::Format_RGB32);
  image.fill(QColor(0xD8, 0xE8, 0xFF));
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0x00, 0x00, 0xC0), 2));
  painter.drawRect(QRectF(1, 1, kCellWidth - 2, kCellHeight - 2));
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter,
                   QCoreApplication::translate("PlaceholderPicture", "表示できませんでした"));
  return image;
}

}  // namespace

const QImage& placeholderPicture() {
  static const QImage picture = drawPlaceholder();
  return picture;
}

}  // namespace picsort::thumbs
