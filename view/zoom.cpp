// Zoom and fit of the main window: TrackBar1Change, ScaleBoxClick,
// FitBtnClick, Button1Click and the magnification mode.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

#include "app/main_window.h"
#include "app/settings_rules.h"
#include "app/settings_table.h"
#include "rotateimage/trotateimage.h"
#include "view/zoom_rules.h"

namespace s = picsort::app::settings;
using picsort::app::MagnificationMode;

void TZNPICSORT::wireZoom() {
  connect(TrackBar1, &QSlider::valueChanged, this, [this] {
    if (!settingTrackBar_) TrackBar1Change();
  });
  connect(ScaleBox, &QComboBox::activated, this, &TZNPICSORT::ScaleBoxClick);
  connect(ToolButton3, &QToolButton::clicked, this, &TZNPICSORT::Button1Click);
}

void TZNPICSORT::setTrackBarPosition(int position) {
  settingTrackBar_ = true;
  TrackBar1->setValue(picsort::view::clampTrackPosition(position));
  settingTrackBar_ = false;
}

picsort::view::DisplayBases TZNPICSORT::displayBases() const {
  return picsort::view::displayBases(loadedWidth, loadedHeight, RImage1->engine().angle());
}

void TZNPICSORT::applySize(const picsort::view::ZoomedSize& size) {
  // Height first, then width, then the zoom, as the control takes them.
  RImage1->resize(RImage1->width(), size.height);
  RImage1->resize(size.width, size.height);
  RImage1->engine().setZoom(size.zoom);
}

void TZNPICSORT::TrackBar1Change() {
  ScaleBox->setEditText(QString::number(TrackBar1->value()));
  applySize(picsort::view::sizeAtPercent(TrackBar1->value(), displayBases()));
  showSizeLabel();
}

void TZNPICSORT::ScaleBoxClick(int row) {
  if (row >= 0 && row < 4 && !settings.isEmpty(s::zoomPreset1 + row)) {
    setTrackBarPosition(settings.integerOr(s::zoomPreset1 + row, 100));
  }
  applySize(picsort::view::sizeAtPercent(TrackBar1->value(), displayBases()));
  showSizeLabel();
}

void TZNPICSORT::FitBtnClick() {
  picsort::view::ZoomedSize fitted;
  // With no picture ever loaded there is nothing to fit.
  if (!picsort::view::fitToView(ScrollBox1->width(), ScrollBox1->height(), displayBases(), fitted)) return;
  applySize(fitted);
  const int zoom = RImage1->engine().zoom();
  setTrackBarPosition(zoom);
  ScaleBox->setEditText(QString::number(zoom));
  if (currentPicturePath().isEmpty()) {
    Label1->setText(QStringLiteral("PICSORT 2.0"));
  } else {
    showSizeLabel();
  }
}

bool TZNPICSORT::viewSmallerThanPicture() const {
  return ScrollBox1->height() < loadedHeight || ScrollBox1->width() < loadedWidth;
}

void TZNPICSORT::showAtHundredOrFit() {
  if (viewSmallerThanPicture()) {
    FitBtnClick();
    return;
  }
  setTrackBarPosition(100);
  ScaleBox->setEditText(QStringLiteral("100"));
  TrackBar1Change();
}

void TZNPICSORT::applyMagnificationMode() {
  switch (picsort::app::magnificationMode(settings)) {
    case MagnificationMode::FitLarger:
      showAtHundredOrFit();
      break;
    case MagnificationMode::Standard:
      setTrackBarPosition(settings.integerOr(s::standardZoom, 100));
      ScaleBox->setEditText(QString::number(TrackBar1->value()));
      TrackBar1Change();
      break;
    case MagnificationMode::FitAlways:
      FitBtnClick();
      break;
    case MagnificationMode::KeepCurrent:
      TrackBar1Change();
      break;
    case MagnificationMode::None:
      break;
  }
}

void TZNPICSORT::applyMagnificationOnResize() {
  const MagnificationMode mode = picsort::app::magnificationMode(settings);
  if (mode == MagnificationMode::FitLarger) {
    showAtHundredOrFit();
  } else if (mode == MagnificationMode::FitAlways) {
    FitBtnClick();
  }
}

void TZNPICSORT::Button1Click() {
  if (currentPicturePath().isEmpty()) return;
  if (settings.flag(s::zoomAutoFit)) {
    FitBtnClick();
    return;
  }
  setTrackBarPosition(settings.integerOr(s::standardZoom, 100));
  ScaleBox->setEditText(QString::number(TrackBar1->value()));
  TrackBar1Change();
}
