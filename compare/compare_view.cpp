#include "compare/compare_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "view/zoom_rules.h"

namespace picsort::compare {

namespace {

// The frame that marks the active side, and the one around the other.
constexpr int kActiveFrame = 3;
constexpr int kOtherFrame = 1;
// Pixels the plain wheel moves the pictures per notch (120 units), as a scroll box scrolls.
constexpr double kWheelPixelsPerUnit = 60.0 / 120.0;

// A view of `dib`'s rows for painting: bottom-up as stored (`bottomUp`), or converted top-down.
QImage imageOf(const graphics::Dib& dib, bool& bottomUp) {
  bottomUp = true;
  const int w = dib.width(), h = dib.height();
  const auto stride = static_cast<qsizetype>(dib.stride());
  switch (dib.bitCount()) {
    case 24:
      return QImage(dib.bits(), w, h, stride, QImage::Format_BGR888);
    case 32:
      return QImage(dib.bits(), w, h, stride, QImage::Format_RGB32);
    case 8: {
      QImage image(dib.bits(), w, h, stride, QImage::Format_Indexed8);
      QList<QRgb> colours(256, qRgb(0, 0, 0));
      const auto& palette = dib.palette();
      for (std::size_t i = 0; i < palette.size() && i < 256; ++i)
        colours[static_cast<int>(i)] = 0xFF000000u | palette[i];
      image.setColorTable(colours);
      return image;
    }
    default: {
      // 1, 4 and 16 bits are rare here: read pixel by pixel once.
      bottomUp = false;
      QImage image(w, h, QImage::Format_RGB32);
      for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = 0xFF000000u | dib.pixel(x, y);
      }
      return image;
    }
  }
}

// Where the centre may lie on one axis of `length` picture pixels shown at `scale` in `room` pane pixels:
// the middle when the picture is narrower than the room, else far enough in that no room is left empty.
double clampAxis(double centre, double length, double scale, double room) {
  if (length * scale <= room) return length / 2;
  const double half = room / (2 * scale);
  return std::clamp(centre, half, length - half);
}

}  // namespace

ComparePane::ComparePane(CompareView& view, int side, QWidget* parent) : QWidget(parent), view_(view), side_(side) {
  setObjectName(side == 0 ? QStringLiteral("CompareLeft") : QStringLiteral("CompareRight"));
  setAccessibleName(side == 0 ? tr("比較表示の左の画像") : tr("比較表示の右の画像"));
  setMinimumSize(40, 40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::ClickFocus);
}

void ComparePane::setPicture(const graphics::Dib& picture, const QString& note) {
  picture_ = picture;
  note_ = note;
  // What the pane says instead of a picture is its description too, for a screen reader.
  setAccessibleDescription(note);
  bool bottomUp = true;
  image_ = picture_.empty() ? QImage() : imageOf(picture_, bottomUp);
  if (!bottomUp) {
    // Painted with the same flip as the stored rows: turn the converted copy over once.
    image_ = image_.mirrored(false, true);
  }
  update();
}

double ComparePane::paintScale() const { return view_.scale() / devicePixelRatioF(); }

QPointF ComparePane::clampedCentre() const {
  const double s = paintScale();
  return {clampAxis(view_.centre().x() * image_.width(), image_.width(), s, width()),
          clampAxis(view_.centre().y() * image_.height(), image_.height(), s, height())};
}

QPointF ComparePane::pictureAt(QPointF at) const {
  const double s = paintScale();
  const QPointF centre = clampedCentre();
  return {centre.x() + (at.x() - width() / 2.0) / s, centre.y() + (at.y() - height() / 2.0) / s};
}

void ComparePane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (!image_.isNull()) {
    const double s = paintScale();
    const QPointF centre = clampedCentre();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, s < 1.0);
    painter.translate(width() / 2.0 - centre.x() * s, height() / 2.0 - centre.y() * s);
    painter.scale(s, s);
    // The rows are stored bottom-up: painted turned over.
    painter.translate(0, image_.height());
    painter.scale(1, -1);
    painter.drawImage(QPointF(0, 0), image_);
    painter.restore();
  } else if (!note_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, note_);
  }
  const bool active = view_.activeSide() == side_;
  const int frame = active ? kActiveFrame : kOtherFrame;
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(active ? QPalette::Highlight : QPalette::Mid));
  const QRect r = rect();
  painter.drawRect(0, 0, r.width(), frame);
  painter.drawRect(0, r.height() - frame, r.width(), frame);
  painter.drawRect(0, 0, frame, r.height());
  painter.drawRect(r.width() - frame, 0, frame, r.height());
}

void ComparePane::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    view_.toggleFocusCheck(side_, event->position());
    return;
  }
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  Q_EMIT view_.sideChosen(side_);
  dragFrom_ = event->position();
  dragging_ = true;
  setCursor(Qt::ClosedHandCursor);
}

void ComparePane::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPointF at = event->position();
  view_.panBy(side_, at - dragFrom_);
  dragFrom_ = at;
}

void ComparePane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  unsetCursor();
}

void ComparePane::wheelEvent(QWheelEvent* event) {
  const QPoint turn = event->angleDelta();
  if (event->modifiers() & Qt::ControlModifier) {
    // Ctrl+wheel: a zoom step per notch around the pointer.
    if (turn.y() == 0) return;
    const int steps = std::max(1, std::abs(turn.y()) / 120);
    int percent = view_.zoomPercent();
    for (int i = 0; i < steps; ++i) percent = view::steppedZoom(percent, turn.y() > 0);
    view_.zoomTo(percent, side_, event->position());
  } else {
    view_.panBy(side_, QPointF(turn) * kWheelPixelsPerUnit);
  }
  event->accept();
}

CompareView::CompareView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CompareView"));
  // It covers the single view whole: the gaps between the sides show the window's colour, not the picture below.
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (int side = 0; side < 2; ++side) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    captions_[side] = new QLabel(this);
    captions_[side]->setObjectName(side == 0 ? QStringLiteral("CompareLeftCaption")
                                             : QStringLiteral("CompareRightCaption"));
    captions_[side]->setTextFormat(Qt::PlainText);
    captions_[side]->setAlignment(Qt::AlignCenter);
    captions_[side]->setMinimumWidth(1);
    panes_[side] = new ComparePane(*this, side, this);
    column->addWidget(captions_[side]);
    column->addWidget(panes_[side], 1);
    row->addLayout(column, 1);
  }
  setActiveSide(0);
}

void CompareView::setPicture(int side, const graphics::Dib& picture, const QString& note) {
  panes_[side]->setPicture(picture, note);
  if (fitting_) changed();
}

void CompareView::setCaption(int side, const QString& caption) { captions_[side]->setText(caption); }

void CompareView::setActiveSide(int side) {
  active_ = side;
  for (int s = 0; s < 2; ++s) {
    QFont font = captions_[s]->font();
    font.setBold(s == side);
    captions_[s]->setFont(font);
    panes_[s]->update();
  }
}

double CompareView::fitScale() const {
  double fitted = 0;
  for (const ComparePane* pane : panes_) {
    const QSize size = pane->pictureSize();
    if (size.isEmpty()) continue;
    const double ratio = pane->devicePixelRatioF();
    const double own = std::min(pane->width() * ratio / size.width(), pane->height() * ratio / size.height());
    fitted = fitted == 0 ? own : std::min(fitted, own);
  }
  return fitted > 0 ? std::min(fitted, 2.0) : 1.0;
}

double CompareView::scale() const { return fitting_ ? fitScale() : zoom_; }

int CompareView::zoomPercent() const { return static_cast<int>(std::lround(scale() * 100)); }

void CompareView::fit() {
  beforeCheck_.reset();
  fitting_ = true;
  centre_ = {0.5, 0.5};
  changed();
}

void CompareView::zoomTo(int percent, int side, QPointF anchor) {
  const ComparePane& pane = *panes_[side];
  const QSize size = pane.pictureSize();
  const QPointF point = pane.pictureAt(anchor);
  beforeCheck_.reset();
  fitting_ = false;
  zoom_ = std::clamp(percent, 1, view::kStepZoomMax) / 100.0;
  if (!size.isEmpty()) {
    const double s = pane.paintScale();
    const QPointF centre = point - (anchor - QPointF(pane.width() / 2.0, pane.height() / 2.0)) / s;
    centre_ = {clampAxis(centre.x(), size.width(), s, pane.width()) / size.width(),
               clampAxis(centre.y(), size.height(), s, pane.height()) / size.height()};
  }
  changed();
}

void CompareView::stepZoom(bool in) {
  const ComparePane& pane = *panes_[active_];
  zoomTo(view::steppedZoom(zoomPercent(), in), active_, QPointF(pane.width() / 2.0, pane.height() / 2.0));
}

void CompareView::toggleFocusCheck(int side, QPointF anchor) {
  if (beforeCheck_) {
    const Before before = *std::exchange(beforeCheck_, std::nullopt);
    fitting_ = before.fitting;
    zoom_ = before.zoom;
    centre_ = before.centre;
    changed();
    return;
  }
  const Before before{fitting_, zoom_, centre_};
  zoomTo(100, side, anchor);
  beforeCheck_ = before;
}

void CompareView::panBy(int side, QPointF delta) {
  const ComparePane& pane = *panes_[side];
  const QSize size = pane.pictureSize();
  if (size.isEmpty()) return;
  const double s = pane.paintScale();
  const QPointF centre = pane.clampedCentre() - delta / s;
  centre_ = {clampAxis(centre.x(), size.width(), s, pane.width()) / size.width(),
             clampAxis(centre.y(), size.height(), s, pane.height()) / size.height()};
  changed();
}

void CompareView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitting_) Q_EMIT zoomChanged(zoomPercent());
}

void CompareView::changed() {
  for (ComparePane* pane : panes_) pane->update();
  Q_EMIT zoomChanged(zoomPercent());
}

}  // namespace picsort::compare
