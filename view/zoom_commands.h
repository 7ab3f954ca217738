// Zoom and fit: the zoom track bar, the preset box, the zoom tool button and
// the magnification mode applied to each newly shown picture and on resize;
// Ctrl+wheel over the picture zooms around the pointer, "+", "-" and "0" zoom
// in, out and fit wherever the focus is in the main window but a text field.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include "session/window_context.h"
#include "view/zoom_rules.h"

class QComboBox;
class QKeyEvent;
class QSlider;
class QToolButton;
class QWheelEvent;

namespace picsort::view {

// The area the picture is fitted into in the automatic zoom modes (the
// scroll box inside its frame, in device pixels); empty in the other modes.
QSize automaticFitArea(session::WindowContext& window);

class ZoomCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QSlider* trackBar;        // 25..200 %
    QComboBox* presetBox;     // the four zoom presets; its text shows the zoom
    QToolButton* zoomButton;  // the set magnification, or the fit
  };

  ZoomCommands(session::WindowContext& window, const Controls& controls, QObject* parent);

  // Applies the magnification mode to a newly shown picture or a changed view.
  void applyMagnificationMode();
  // Re-applies the magnification mode after the window changed size.
  void applyMagnificationOnResize();
  // The whole picture in the view.
  void fitToView();
  // The track bar and the box show `percent`; nothing is rendered again.
  void showPercent(int percent);
  // The box's presets from the settings, nothing chosen.
  void rebuildPresets();
  // The zoom button's caption: 全体表示 in the fitting modes, else 設定倍率.
  void setFitCaption(bool fits);
  // One zoom step in (`in`) or out; the picture point at `anchor` (in the
  // scroll box's viewport) stays where it is. Nothing without a picture.
  void stepZoom(bool in, QPoint anchor);
  // The picture at `percent` (1..400, past the track bar's range), the point at `anchor` kept in place.
  void zoomTo(int percent, QPoint anchor);
  // The picture control at `size` (a zoom taken earlier), the track bar and the box following.
  void showSize(const ZoomedSize& size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Ctrl+wheel over the picture or the area around it: a step per notch, around the pointer.
  void wheelTurned(const QWheelEvent& wheel, const QWidget& over);
  // The zoom keys, when the focus is in the main window and not in a text field; true when acted on.
  bool zoomKeyPressed(const QObject* target, const QKeyEvent& key);
  // The track bar moved: the picture at its percentage.
  void trackBarMoved();
  // A preset chosen in the box.
  void presetChosen(int row);
  // The zoom button: the fit or the standard magnification.
  void zoomButtonClicked();
  // Sets the track bar (clamped to its range) without running its change handler.
  void setTrackBarPosition(int position);
  // The display bases of the loaded picture at the control's angle.
  DisplayBases displayBases() const;
  // Gives the picture control the size, then the zoom.
  void applySize(const ZoomedSize& size);
  // True when the view is lower or narrower than the loaded picture.
  bool viewSmallerThanPicture() const;
  // The standard magnification of the settings, on the track bar's range.
  void showStandardZoom();
  // The large-pictures mode: fit when the view is smaller, else 100 %.
  void showAtHundredOrFit();

  session::WindowContext& window_;
  Controls controls_;
  bool settingTrackBar_ = false;
  // Wheel turn not yet a whole notch (touchpads send small deltas).
  int wheelTurn_ = 0;
};

}  // namespace picsort::view
