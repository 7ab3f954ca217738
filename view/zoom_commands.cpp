// Zoom and fit: the track bar, the presets, the fit and the magnification mode.
#include "view/zoom_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/text_field.h"
#include "rotateimage/render.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_list.h"
#include "settings/settings_rules.h"
#include "settings/settings_table.h"

namespace picsort::view {

namespace s = settings::line;
using settings::MagnificationMode;

namespace {
// The zoom as the box shows it, with its unit.
QString percentText(int percent) { return QStringLiteral("%1 %").arg(percent); }

// The scroll box's size as the fit counts it, the area inside its frame in device pixels.
QSize deviceViewSize(session::WindowContext& window) {
  const QScrollArea& view = window.pictureView();
  const qreal ratio = window.pictureControl().devicePixelRatioF();
  // The frame's 4 pixels stay as the fit counts them; the area inside is in device pixels.
  const auto side = [ratio](int logical) { return static_cast<int>((logical - 4) * ratio) + 4; };
  return {side(view.width()), side(view.height())};
}
}  // namespace

QSize automaticFitArea(session::WindowContext& window) {
  const MagnificationMode mode = settings::magnificationMode(window.settings());
  if (mode != MagnificationMode::FitLarger && mode != MagnificationMode::FitAlways) return {};
  const QSize view = deviceViewSize(window);
  return {std::max(0, view.width() - 4), std::max(0, view.height() - 4)};
}

ZoomCommands::ZoomCommands(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  setObjectName(QStringLiteral("zoomCommands"));
  connect(controls_.trackBar, &QSlider::valueChanged, this, [this] {
    if (!settingTrackBar_) trackBarMoved();
  });
  connect(controls_.presetBox, &QComboBox::activated, this, &ZoomCommands::presetChosen);
  connect(controls_.zoomButton, &QToolButton::clicked, this, &ZoomCommands::zoomButtonClicked);
  // The keys wherever the focus is, the wheel over the picture and the area around it.
  qApp->installEventFilter(this);
}

bool ZoomCommands::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto& wheel = static_cast<QWheelEvent&>(*event);
    QWidget* const viewport = window_.pictureView().viewport();
    if ((wheel.modifiers() & Qt::ControlModifier) && (watched == &window_.pictureControl() || watched == viewport)) {
      wheelTurned(wheel, *static_cast<QWidget*>(watched));
      return true;
    }
  } else if (event->type() == QEvent::KeyPress) {
    if (zoomKeyPressed(watched, static_cast<QKeyEvent&>(*event))) return true;
  }
  return QObject::eventFilter(watched, event);
}

void ZoomCommands::wheelTurned(const QWheelEvent& wheel, const QWidget& over) {
  wheelTurn_ += wheel.angleDelta().y();
  const int notches = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
  wheelTurn_ %= QWheelEvent::DefaultDeltasPerStep;
  const QPoint anchor = over.mapTo(window_.pictureView().viewport(), wheel.position().toPoint());
  for (int i = 0; i < std::abs(notches); ++i) stepZoom(notches > 0, anchor);
}

bool ZoomCommands::zoomKeyPressed(const QObject* target, const QKeyEvent& key) {
  const auto* widget = qobject_cast<const QWidget*>(target);
  if (!widget || widget->window() != &window_.window() || platform::isTextField(widget)) return false;
  // "+" is a shifted key on most layouts; the keypad's keys carry their own flag.
  if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  const QPoint centre = window_.pictureView().viewport()->rect().center();
  switch (key.key()) {
    case Qt::Key_Plus:
      stepZoom(true, centre);
      return true;
    case Qt::Key_Minus:
      stepZoom(false, centre);
      return true;
    case Qt::Key_0:
      if (!window_.session().picturePath().isEmpty()) fitToView();
      return true;
    default:
      return false;
  }
}

void ZoomCommands::stepZoom(bool in, QPoint anchor) {
  if (window_.session().picturePath().isEmpty()) return;
  const int zoom = window_.pictureControl().engine().zoom();
  const int stepped = steppedZoom(zoom, in);
  // A step whose picture the control could not hold would leave the view empty: it is not taken.
  const ZoomedSize size = sizeAtPercent(stepped, displayBases());
  if (static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) > rotateimage::kMaxOutputPixels)
    return;
  if (stepped != zoom) zoomTo(stepped, anchor);
}

void ZoomCommands::zoomTo(int percent, QPoint anchor) {
  if (window_.session().picturePath().isEmpty()) return;
  rotateimage::RotateImageWidget& picture = window_.pictureControl();
  // The picture point under the anchor, as a share of the control's sides.
  QScrollArea& view = window_.pictureView();
  const QPointF before = picture.mapFrom(view.viewport(), anchor);
  const QPointF share(before.x() / std::max(1, picture.width()), before.y() / std::max(1, picture.height()));
  showSize(sizeAtPercent(percent, displayBases()));
  // Where that point lies now: the view scrolls it back under the anchor.
  const QPoint after =
      picture.mapTo(view.viewport(), QPoint(qRound(share.x() * picture.width()), qRound(share.y() * picture.height())));
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + after.x() - anchor.x());
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + after.y() - anchor.y());
}

void ZoomCommands::showSize(const ZoomedSize& size) {
  applySize(size);
  showPercent(size.zoom);
  window_.showSizeLabel();
}

void ZoomCommands::setTrackBarPosition(int position) {
  settingTrackBar_ = true;
  controls_.trackBar->setValue(clampTrackPosition(position));
  settingTrackBar_ = false;
}

void ZoomCommands::showPercent(int percent) {
  setTrackBarPosition(percent);
  controls_.presetBox->setEditText(percentText(percent));
}

void ZoomCommands::setFitCaption(bool fits) { controls_.zoomButton->setText(fits ? tr("全体表示") : tr("設定倍率")); }

void ZoomCommands::rebuildPresets() {
  QComboBox& box = *controls_.presetBox;
  box.clear();
  for (int line : {s::zoomPreset1, s::zoomPreset2, s::zoomPreset3, s::zoomPreset4})
    box.addItem(QString::fromStdString(window_.settings().text(line)));
  box.setCurrentIndex(-1);
  box.setEditText(tr("倍率"));
}

DisplayBases ZoomCommands::displayBases() const {
  const session::LoadedSize loaded = window_.session().loadedSize();
  return view::displayBases(loaded.width, loaded.height, window_.pictureControl().engine().angle());
}

void ZoomCommands::applySize(const ZoomedSize& size) {
  rotateimage::RotateImageWidget& picture = window_.pictureControl();
  // The size, then the zoom, as the control takes them; a fit renders at its exact scale.
  picture.setPictureSize(QSize(size.width, size.height));
  if (size.scale > 0) {
    picture.engine().setScale(size.scale);
  } else {
    picture.engine().setZoom(size.zoom);
  }
}

void ZoomCommands::trackBarMoved() {
  controls_.presetBox->setEditText(percentText(controls_.trackBar->value()));
  applySize(sizeAtPercent(controls_.trackBar->value(), displayBases()));
  window_.showSizeLabel();
}

void ZoomCommands::presetChosen(int row) {
  const settings::SettingsList& settings = window_.settings();
  if (row >= 0 && row < 4 && !settings.isEmpty(s::zoomPreset1 + row)) {
    setTrackBarPosition(settings.integerOr(s::zoomPreset1 + row, 100));
  }
  applySize(sizeAtPercent(controls_.trackBar->value(), displayBases()));
  window_.showSizeLabel();
}

void ZoomCommands::fitToView() {
  ZoomedSize fitted;
  const QSize view = deviceViewSize(window_);
  // With no picture ever loaded there is nothing to fit.
  if (!view::fitToView(view.width(), view.height(), displayBases(), fitted)) return;
  applySize(fitted);
  showPercent(window_.pictureControl().engine().zoom());
  window_.showSizeOrName();
}

bool ZoomCommands::viewSmallerThanPicture() const {
  const QSize view = deviceViewSize(window_);
  const session::LoadedSize loaded = window_.session().loadedSize();
  return view.height() < loaded.height || view.width() < loaded.width;
}

void ZoomCommands::showAtHundredOrFit() {
  if (viewSmallerThanPicture()) {
    fitToView();
    return;
  }
  setTrackBarPosition(100);
  trackBarMoved();
}

void ZoomCommands::showStandardZoom() {
  setTrackBarPosition(window_.settings().integerOr(s::standardZoom, 100));
  trackBarMoved();
}

void ZoomCommands::applyMagnificationMode() {
  switch (settings::magnificationMode(window_.settings())) {
    case settings::MagnificationMode::FitLarger:
      showAtHundredOrFit();
      break;
    case settings::MagnificationMode::Standard:
      showStandardZoom();
      break;
    case settings::MagnificationMode::FitAlways:
      fitToView();
      break;
    case settings::MagnificationMode::KeepCurrent:
      trackBarMoved();
      break;
    case settings::MagnificationMode::None:
      break;
  }
}

void ZoomCommands::applyMagnificationOnResize() {
  const settings::MagnificationMode mode = settings::magnificationMode(window_.settings());
  if (mode == settings::MagnificationMode::FitLarger) {
    showAtHundredOrFit();
  } else if (mode == settings::MagnificationMode::FitAlways) {
    fitToView();
  }
}

void ZoomCommands::zoomButtonClicked() {
  if (window_.session().picturePath().isEmpty()) return;
  if (window_.settings().flag(s::zoomAutoFit)) {
    fitToView();
    return;
  }
  showStandardZoom();
}

}  // namespace picsort::view
