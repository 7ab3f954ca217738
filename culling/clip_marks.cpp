#include "culling/clip_marks.h"

#include <QEvent>
#include <QPainter>
#include <cstring>

#include "rotateimage/rotate_image_widget.h"

namespace picsort::culling {

ClipMarks::ClipMarks(rotateimage::RotateImageWidget& picture) : QWidget(&picture), picture_(picture) {
  setObjectName(QStringLiteral("ClipMarks"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(picture.rect());
  picture.installEventFilter(this);
  hide();
}

void ClipMarks::setMask(const graphics::ClipMask* mask) {
  marks_ = QImage();
  if (mask != nullptr && mask->width > 0 && mask->height > 0) {
    QImage cells(mask->width, mask->height, QImage::Format_Indexed8);
    cells.setColorTable({qRgba(0, 0, 0, 0), qRgba(40, 100, 255, 200), qRgba(255, 30, 30, 200)});
    for (int y = 0; y < mask->height; ++y) {
      std::memcpy(cells.scanLine(y), mask->bytes.data() + static_cast<std::size_t>(y) * mask->stride,
                  static_cast<std::size_t>(mask->width));
    }
    marks_ = cells.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cell_ = mask->cell;
    counted_ = QSize(mask->pictureWidth, mask->pictureHeight);
  }
  update();
}

bool ClipMarks::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &picture_ && event->type() == QEvent::Resize) setGeometry(picture_.rect());
  return QWidget::eventFilter(watched, event);
}

void ClipMarks::paintEvent(QPaintEvent*) {
  const rotateimage::RotateImage& engine = picture_.engine();
  // The true picture's pixels: the mask may have been counted on a reduced decode of it, or the shown picture be one.
  const rotateimage::PictureSize shown = engine.fullSize();
  if (marks_.isNull() || counted_.isEmpty() || shown.width <= 0 || !engine.canPaint()) return;
  QPainter painter(this);
  // In device pixels, as the control paints: the output centred, the picture turned and zoomed in it.
  const qreal ratio = devicePixelRatioF();
  painter.scale(1 / ratio, 1 / ratio);
  const QSize device = (QSizeF(size()) * ratio).toSize();
  const rotateimage::Point corner = engine.paintCorner({device.width() / 2, device.height() / 2});
  painter.translate(corner.x + engine.outputWidth() / 2.0, corner.y + engine.outputHeight() / 2.0);
  painter.rotate(engine.angle());
  painter.scale(engine.zoom() / 100.0, engine.zoom() / 100.0);
  const QRectF pictureRect(-shown.width / 2.0, -shown.height / 2.0, shown.width, shown.height);
  painter.setClipRect(pictureRect);
  const qreal across = static_cast<qreal>(shown.width) / counted_.width();
  const qreal down = static_cast<qreal>(shown.height) / counted_.height();
  painter.drawImage(
      QRectF(pictureRect.topLeft(), QSizeF(marks_.width() * cell_ * across, marks_.height() * cell_ * down)), marks_);
}

}  // namespace picsort::culling
