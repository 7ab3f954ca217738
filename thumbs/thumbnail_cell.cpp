#include "thumbs/thumbnail_cell.h"

#include <QMouseEvent>
#include <QPainter>

namespace picsort::thumbs {

ThumbnailCell::ThumbnailCell(QWidget* parent) : QWidget(parent) {}

void ThumbnailCell::setPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void ThumbnailCell::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), picture_);
}

void ThumbnailCell::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void ThumbnailCell::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) Q_EMIT clicked();
}

}  // namespace picsort::thumbs
