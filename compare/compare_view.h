// Two pictures side by side with one zoom and one place: both sides show
// their picture at the same scale (the fit of the larger one, or a zoom), and
// centred on the same point relative to the picture, so a drag, the wheel or
// Ctrl+wheel on either side moves both. One side is the active one, framed in
// the highlight colour; a click on a side chooses it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "graphics/dib.h"

class QLabel;

namespace picsort::compare {

class CompareView;

// One side: the picture painted at the view's scale around the view's centre point.
class ComparePane final : public QWidget {
  Q_OBJECT

 public:
  ComparePane(CompareView& view, int side, QWidget* parent);

  // Shows `picture` (its pixels shared, not copied); an empty one shows `note` instead.
  void setPicture(const graphics::Dib& picture, const QString& note);
  // The picture's size in its own pixels, empty without one.
  QSize pictureSize() const { return image_.size(); }
  // The point of the picture (its own pixels) painted at `at` of the pane.
  QPointF pictureAt(QPointF at) const;
  // The centre point in picture pixels, kept inside the picture's own room.
  QPointF clampedCentre() const;
  // Picture pixels to the pane's logical pixels: the view's scale counts device pixels, as the single view does.
  double paintScale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  CompareView& view_;
  const int side_;
  graphics::Dib picture_;
  // The picture's rows as Qt reads them, bottom-up as the bitmap stores them (painted flipped).
  QImage image_;
  QString note_;
  QPointF dragFrom_;
  bool dragging_ = false;
};

class CompareView final : public QWidget {
  Q_OBJECT

 public:
  explicit CompareView(QWidget* parent = nullptr);

  // Side 0 (left) or 1 (right) shows `picture`, `note` where it has none.
  void setPicture(int side, const graphics::Dib& picture, const QString& note = {});
  // The line above side `side`.
  void setCaption(int side, const QString& caption);
  // Frames side `side` as the active one.
  void setActiveSide(int side);
  int activeSide() const { return active_; }
  ComparePane& pane(int side) { return *panes_[side]; }

  // ---- zoom and place, shared by both sides ----
  // Both pictures whole: the larger of them fits its side (at most 200 %).
  void fit();
  bool fitting() const { return fitting_; }
  // The scale both sides paint at (1 = 100 %: a picture pixel on a device pixel).
  double scale() const;
  // The whole percent of that scale.
  int zoomPercent() const;
  // Both sides at `percent`, the picture point under `anchor` of pane `side` kept where it is.
  void zoomTo(int percent, int side, QPointF anchor);
  // One zoom step in or out around the middle of the panes.
  void stepZoom(bool in);
  // The focus check: both sides at 100 % with the picture point under `anchor` of pane `side` kept in place;
  // again: back to the zoom and place before.
  void toggleFocusCheck(int side, QPointF anchor);
  // The point both sides are centred on, relative to the picture (0..1 each way).
  QPointF centre() const { return centre_; }
  // Both sides move by `delta` pixels of pane `side`.
  void panBy(int side, QPointF delta);

 Q_SIGNALS:
  // A press on side `side`.
  void sideChosen(int side);
  // The zoom changed (a fit included).
  void zoomChanged(int percent);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class ComparePane;
  // The fit's scale for the pictures and panes as they are now.
  double fitScale() const;
  void changed();

  struct Before {
    bool fitting;
    double zoom;
    QPointF centre;
  };
  std::optional<Before> beforeCheck_;
  std::array<ComparePane*, 2> panes_{};
  std::array<QLabel*, 2> captions_{};
  int active_ = 0;
  bool fitting_ = true;
  double zoom_ = 1.0;
  QPointF centre_{0.5, 0.5};
};

}  // namespace picsort::compare
