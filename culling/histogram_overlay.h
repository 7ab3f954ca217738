// The histogram of the picture on show, over the picture's top-right corner:
// luminance as a grey area, red, green and blue as lines, and the share of
// clipped highlights and shadows, each end marked in colour when any pixel is clipped.
#pragma once

#include <optional>

#include "culling/view_overlay.h"
#include "graphics/histogram.h"

namespace picsort::culling {

class HistogramOverlay final : public ViewOverlay {
  Q_OBJECT

 public:
  explicit HistogramOverlay(QAbstractScrollArea& view);
  // The tones to draw; nothing: the panel says they are being counted.
  void setTones(const graphics::Tones* tones);
  // The line under the graph ("白飛び 0.4 %   黒つぶれ 1.2 %").
  QString clipText() const { return clipText_; }
  // The histogram drawn; nothing while it is being counted.
  const std::optional<graphics::Histogram>& histogram() const { return histogram_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<graphics::Histogram> histogram_;
  QString clipText_;
  bool highlights_ = false;
  bool shadows_ = false;
};

}  // namespace picsort::culling
