#include "rotateimage/rotate_image_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QtMath>

namespace picsort::rotateimage {

RotateImageWidget::RotateImageWidget(QWidget* parent) : QWidget(parent) {
  // Draws only the picture's pixels: the parent's background shows elsewhere.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
  engine_.setOnUpdate([this] { rendered(); });
}

void RotateImageWidget::rendered() {
  update();
  const QSize size(engine_.outputWidth(), engine_.outputHeight());
  if (size != outputSize_) {
    outputSize_ = size;
    Q_EMIT outputSizeChanged(size);
  }
}

QSize RotateImageWidget::deviceSize() const {
  const qreal ratio = devicePixelRatioF();
  return {qRound(width() * ratio), qRound(height() * ratio)};
}

QSize RotateImageWidget::logicalSizeOf(QSize pictureSize) const {
  const qreal ratio = devicePixelRatioF();
  return {qCeil(pictureSize.width() / ratio), qCeil(pictureSize.height() / ratio)};
}

void RotateImageWidget::setPictureSize(QSize size) {
  resize(logicalSizeOf(size));
  pictureSize_ = size;
}

QSize RotateImageWidget::pictureSize() const {
  // Another resize (or a new ratio) since setPictureSize: the logical size decides.
  return logicalSizeOf(pictureSize_) == size() ? pictureSize_ : deviceSize();
}

void RotateImageWidget::paintTo(QPainter& painter, QPoint point) {
  const Point corner = engine_.paintCorner({point.x(), point.y()});
  // Only the part of the output inside the painter's clip is converted.
  const QRect outputRect(corner.x, corner.y, engine_.outputWidth(), engine_.outputHeight());
  const QRect needed = painter.hasClipping() ? outputRect & painter.clipBoundingRect().toAlignedRect() : outputRect;
  if (needed.isEmpty()) return;
  const DisplayImage* display =
      engine_.displayImage({needed.x() - corner.x, needed.y() - corner.y, needed.width(), needed.height()});
  if (!display || display->pixels.empty()) return;
  // Wraps the cached pixels without copying; transparent pixels have alpha 0,
  // and a part without any is drawn as a plain copy.
  const OutputArea& area = display->area;
  const QImage image(reinterpret_cast<const uchar*>(display->pixels.data()), area.width, area.height, area.width * 4,
                     display->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(QPoint(corner.x + area.x, corner.y + area.y), image);
}

void RotateImageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // One picture pixel per device pixel: paint in device units, never resampled.
  const qreal ratio = devicePixelRatioF();
  painter.scale(1 / ratio, 1 / ratio);
  const QSize device = deviceSize();
  // The region to paint, in device pixels (rounded outward).
  const QRectF exposed(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio);
  painter.setClipRect(exposed.toAlignedRect() & QRect(QPoint(), device));
  paintTo(painter, QPoint(device.width() / 2, device.height() / 2));
  // The keyboard focus shows as the style's focus frame around the picture.
  if (hasFocus()) {
    painter.resetTransform();
    painter.setClipping(false);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
}

void RotateImageWidget::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  Q_EMIT mouseDown(event);
}

void RotateImageWidget::mouseMoveEvent(QMouseEvent* event) { Q_EMIT mouseMove(event); }

void RotateImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_ && event->button() == Qt::LeftButton;
  if (event->button() == Qt::LeftButton) pressed_ = false;
  Q_EMIT mouseUp(event);
  if (wasPressed && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

void RotateImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second of two quick presses as a double click: it is a
  // press all the same, and only the left button's is the double click.
  Q_EMIT mouseDown(event);
  if (event->button() == Qt::LeftButton) Q_EMIT doubleClicked();
}

}  // namespace picsort::rotateimage
