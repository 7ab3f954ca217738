// RotateImageWidget: the picture control. Paints the engine's cached output
// centred in its client area (never resampling) and never changes its own
// size.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "rotateimage/rotate_image.h"

class QMouseEvent;
class QPainter;

namespace picsort::rotateimage {

class RotateImageWidget : public QWidget {
  Q_OBJECT

 public:
  explicit RotateImageWidget(QWidget* parent = nullptr);

  // The control's state and operations (picture, angle, zoom, effects, ...).
  RotateImage& engine() { return engine_; }
  const RotateImage& engine() const { return engine_; }

  // Sizes the control to `size` picture pixels. The picture is drawn at device
  // pixels, so on a screen with a device pixel ratio of 2 the control takes
  // half as many logical pixels (rounded up).
  void setPictureSize(QSize size);
  // The size last given to setPictureSize (or, when resized otherwise, the
  // logical size in device pixels).
  QSize pictureSize() const;

  // Paints the output onto any painter whose units are device pixels,
  // centred on `point`.
  void paintTo(QPainter& painter, QPoint point);

 Q_SIGNALS:
  // Mouse events on the picture, republished for the owner (OnMouseDown, OnMouseMove, OnMouseUp).
  void mouseDown(QMouseEvent* event);
  void mouseMove(QMouseEvent* event);
  void mouseUp(QMouseEvent* event);
  // A press and release of the left button on the control (OnClick).
  void clicked();
  // A left double click on the control (OnDblClick); its second press is a mouseDown too.
  void doubleClicked();
  // The rendered output changed size; the owner may resize the control.
  void outputSizeChanged(QSize size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void rendered();
  // The client area in device pixels.
  QSize deviceSize() const;
  // The logical size that holds `pictureSize` device pixels, rounded up.
  QSize logicalSizeOf(QSize pictureSize) const;

  RotateImage engine_;
  QSize outputSize_;
  // What setPictureSize was given, valid while the logical size is still the one it set.
  QSize pictureSize_;
  bool pressed_ = false;
};

}  // namespace picsort::rotateimage
