#include "culling/histogram_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace picsort::culling {

namespace {
constexpr int kGraphWidth = 256;
constexpr int kGraphHeight = 90;
constexpr int kPadding = 6;
const QColor kHighlightMark(255, 60, 60);
const QColor kShadowMark(70, 130, 255);

QString percentOf(std::uint64_t part, std::uint64_t whole) {
  return QString::number(whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole), 'f', 1);
}
}  // namespace

HistogramOverlay::HistogramOverlay(QAbstractScrollArea& view)
    : ViewOverlay(view, Qt::AlignTop | Qt::AlignRight, QStringLiteral("Histogram")) {}

QSize HistogramOverlay::sizeHint() const {
  return {kGraphWidth + 2 * kPadding, kGraphHeight + 3 * kPadding + fontMetrics().height()};
}

void HistogramOverlay::setTones(const graphics::Tones* tones) {
  if (tones == nullptr) {
    histogram_.reset();
    clipText_ = tr("ヒストグラムを計算しています…");
    highlights_ = shadows_ = false;
  } else {
    histogram_ = tones->histogram;
    const std::uint64_t pixels = tones->histogram.pixels;
    clipText_ = tr("白飛び %1 %   黒つぶれ %2 %")
                    .arg(percentOf(tones->highlightPixels, pixels), percentOf(tones->shadowPixels, pixels));
    highlights_ = tones->highlightPixels > 0;
    shadows_ = tones->shadowPixels > 0;
  }
  place();
  update();
}

void HistogramOverlay::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect graph(kPadding, kPadding, kGraphWidth, kGraphHeight);
  painter.fillRect(graph, QColor(40, 40, 40, 200));
  if (histogram_) {
    // Scaled to the highest level but the two ends, which a clipped picture piles up.
    const auto highest = [](const graphics::Levels& levels) {
      return std::max<std::uint32_t>(1, *std::max_element(levels.begin() + 1, levels.end() - 1));
    };
    const auto curve = [&](const graphics::Levels& levels, std::uint32_t top) {
      QPainterPath path(QPointF(graph.left(), graph.bottom() + 1));
      for (int i = 0; i < 256; ++i) {
        const double share = std::min(1.0, static_cast<double>(levels[i]) / top);
        path.lineTo(graph.left() + i + 0.5, graph.bottom() + 1 - share * kGraphHeight);
      }
      path.lineTo(graph.right() + 1, graph.bottom() + 1);
      return path;
    };
    const std::uint32_t top = std::max({highest(histogram_->luminance), highest(histogram_->red),
                                        highest(histogram_->green), highest(histogram_->blue)});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(curve(histogram_->luminance, top), QColor(200, 200, 200, 170));
    for (const auto& [levels, colour] :
         {std::pair{&histogram_->red, QColor(255, 80, 80)}, std::pair{&histogram_->green, QColor(80, 220, 80)},
          std::pair{&histogram_->blue, QColor(90, 140, 255)}}) {
      painter.setPen(QPen(colour, 1));
      painter.drawPath(curve(*levels, top));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  // The ends light up when pixels are clipped there.
  if (shadows_) painter.fillRect(QRect(graph.left(), graph.top(), 3, kGraphHeight), kShadowMark);
  if (highlights_) painter.fillRect(QRect(graph.right() - 2, graph.top(), 3, kGraphHeight), kHighlightMark);
  painter.setPen(Qt::white);
  painter.drawText(QRect(kPadding, graph.bottom() + kPadding, kGraphWidth, fontMetrics().height()),
                   Qt::AlignLeft | Qt::AlignVCenter, clipText_);
}

}  // namespace picsort::culling
