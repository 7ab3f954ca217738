#include "rotateimage/rotate_image_widget.h"

#include <QMouseEvent>
#include <QPainter>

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

void RotateImageWidget::paintTo(QPainter& painter, QPoint point) {
  const DisplayImage* display = engine_.displayImage();
  if (!display) return;
  // Wraps the cached pixels without copying; transparent pixels have alpha 0.
  const QImage image(reinterpret_cast<const uchar*>(display->pixels.data()), display->width, display->height,
                     display->width * 4, QImage::Format_ARGB32_Premultiplied);
  const Point corner = engine_.paintCorner({point.x(), point.y()});
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(QPoint(corner.x, corner.y), image);
}

void RotateImageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  paintTo(painter, QPoint(width() / 2, height() / 2));
}

bool RotateImageWidget::accepts(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (engine_.hitTest(p.x(), p.y(), width(), height())) return true;
  event->ignore();
  return false;
}

void RotateImageWidget::mousePressEvent(QMouseEvent* event) {
  if (!accepts(event)) return;
  pressed_ = event->button() == Qt::LeftButton;
  Q_EMIT mouseDown(event);
}

void RotateImageWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!accepts(event)) return;
  Q_EMIT mouseMove(event);
}

void RotateImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_ && event->button() == Qt::LeftButton;
  if (event->button() == Qt::LeftButton) pressed_ = false;
  if (!accepts(event)) return;
  Q_EMIT mouseUp(event);
  if (wasPressed && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

void RotateImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!accepts(event)) return;
  Q_EMIT doubleClicked();
}

}  // namespace picsort::rotateimage
