// The clipped pixels marked on the picture control while the histogram is
// on: burnt highlights red, blocked shadows blue, drawn through the control's
// zoom and angle so that each mark lies on the pixels it stands for.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "graphics/histogram.h"

namespace picsort::rotateimage {
class RotateImageWidget;
}

namespace picsort::culling {

class ClipMarks final : public QWidget {
  Q_OBJECT

 public:
  explicit ClipMarks(rotateimage::RotateImageWidget& picture);
  // The mask to draw (null: none).
  void setMask(const graphics::ClipMask* mask);
  // The mask's picture: one pixel per cell, transparent where nothing is clipped.
  const QImage& marks() const { return marks_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  rotateimage::RotateImageWidget& picture_;
  QImage marks_;
  int cell_ = 1;
  // The size of the picture the mask was counted on.
  QSize counted_;
};

}  // namespace picsort::culling
