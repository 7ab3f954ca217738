// Rotate and effect commands of the main window: ToolButton5Click, N34Click,
// Button2Click, AlengBoxClick, Undo2Click, the brightness steps and Button3Click.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <array>

#include "app/main_window.h"
#include "rotateimage/trotateimage.h"

using picsort::rotateimage::RotateImage;
using picsort::rotateimage::TColorTune;

namespace {

// One row of AngleBox: the absolute angle it shows, and whether the control's
// sides are exchanged first when the picture now stands upright (0 or 180) or
// on its side (90 or 270).
struct Rotation {
  int target;
  bool swapWhenUpright;
  bool swapWhenSideways;
};
constexpr std::array<Rotation, 4> kRotations{{
    {90, true, false},   // 0 "右90度"
    {180, false, true},  // 1 "180度"
    {270, true, false},  // 2 "左90度"
    {0, false, true},    // 3 "元に戻す"
}};
constexpr int kRotationBack = 3;

// One row of AlengBox: Monochrome, Negative, Sepia, Sketch.
struct Effect {
  bool monochrome;
  bool negative;
  bool sepia;
  bool sketch;
};
constexpr std::array<Effect, 5> kEffects{{
    {true, false, false, false},   // 0 "白黒"
    {false, true, false, false},   // 1 "ネガ"
    {false, false, true, false},   // 2 "セピア"
    {false, false, false, true},   // 3 "スケッチ"
    {false, false, false, false},  // 4 "元に戻す"
}};
constexpr int kEffectsOff = 4;

// The brightness steps; each replaces the tune (they do not add up).
constexpr TColorTune kBrighter{50, 50, 50, 0};
constexpr TColorTune kMuchBrighter{100, 100, 100, 0};
constexpr TColorTune kDarker{-50, -50, -50, 0};
constexpr TColorTune kMuchDarker{-100, -100, -100, 50};

// The assignments happen in this order: switching monochrome and sepia off
// returns a brightness tune to normal, so every effect choice removes it.
void applyEffect(RotateImage& image, const Effect& effect) {
  image.setMonochrome(effect.monochrome);
  image.setNegative(effect.negative);
  image.setSepia(effect.sepia);
  image.setSketch(effect.sketch);
}

void clearRotationChoice(QComboBox& box) {
  box.setCurrentIndex(-1);
  box.setEditText(QStringLiteral("画像回転"));
}

void clearEffectChoice(QComboBox& box) {
  box.setCurrentIndex(-1);
  box.setEditText(QStringLiteral("フィルター"));
}

}  // namespace

void TZNPICSORT::fillEffectAndRotationLists() {
  AngleBox->addItems(
      {QStringLiteral("右90度"), QStringLiteral("180度"), QStringLiteral("左90度"), QStringLiteral("元に戻す")});
  clearRotationChoice(*AngleBox);
  AlengBox->addItems({QStringLiteral("白黒"), QStringLiteral("ネガ"), QStringLiteral("セピア"),
                      QStringLiteral("スケッチ"), QStringLiteral("元に戻す")});
  clearEffectChoice(*AlengBox);
}

void TZNPICSORT::Button2Click() {
  const int index = AngleBox->currentIndex();
  if (index < 0 || index >= static_cast<int>(kRotations.size())) return;
  const Rotation& rotation = kRotations[static_cast<std::size_t>(index)];
  RotateImage& image = RImage1->engine();
  const int now = image.angle();
  const bool upright = now == 0 || now == 180;
  const bool sideways = now == 90 || now == 270;
  // 1. Landscape and portrait change places at the same magnification.
  if ((upright && rotation.swapWhenUpright) || (sideways && rotation.swapWhenSideways)) {
    RImage1->resize(RImage1->height(), RImage1->width());
  }
  // 2. The angle is absolute.
  image.setAngle(rotation.target);
  // 3. After "元に戻す" the next step starts again at "右90度".
  if (index == kRotationBack) clearRotationChoice(*AngleBox);
  // 4. Re-fit in the automatic modes and refresh the size label.
  FormResize();
}

void TZNPICSORT::ToolButton5Click() {
  const int index = AngleBox->currentIndex();
  AngleBox->setCurrentIndex(index == kRotationBack ? 0 : index + 1);
  Button2Click();
}

void TZNPICSORT::N34Click(QObject* sender) {
  const std::array<QObject*, 4> items{N34, N35, N36, N37};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] != sender) continue;
    AngleBox->setCurrentIndex(static_cast<int>(i));
    Button2Click();
    return;
  }
}

void TZNPICSORT::AlengBoxClick() {
  const int index = AlengBox->currentIndex();
  if (index < 0 || index >= static_cast<int>(kEffects.size())) return;
  applyEffect(RImage1->engine(), kEffects[static_cast<std::size_t>(index)]);
}

void TZNPICSORT::Undo2Click(QObject* sender) {
  const std::array<QObject*, 5> items{N30, N32, N31, N33, Undo2};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] != sender) continue;
    AlengBox->setCurrentIndex(static_cast<int>(i));
    AlengBoxClick();
    return;
  }
}

void TZNPICSORT::N40Click() { RImage1->engine().setColorTune(kBrighter); }

void TZNPICSORT::N43Click() { RImage1->engine().setColorTune(kMuchBrighter); }

void TZNPICSORT::N41Click() { RImage1->engine().setColorTune(kDarker); }

void TZNPICSORT::N44Click() { RImage1->engine().setColorTune(kMuchDarker); }

void TZNPICSORT::Button3Click() {
  RotateImage& image = RImage1->engine();
  // 1., 2. Upright, at the picture's own size (height first).
  image.setAngle(0);
  RImage1->resize(RImage1->width(), loadedHeight);
  RImage1->resize(loadedWidth, loadedHeight);
  // 3. No effect, normal tune.
  applyEffect(image, kEffects[kEffectsOff]);
  // 4. 100 %.
  image.setZoom(100);
  setTrackBarPosition(100);
  ScaleBox->setEditText(QStringLiteral("100"));
  // 5. Nothing chosen in either list.
  clearEffectChoice(*AlengBox);
  clearRotationChoice(*AngleBox);
  // 6. Size label.
  if (currentPicturePath().isEmpty()) {
    Label1->setText(QStringLiteral("PICSORT 2.0"));
  } else {
    showSizeLabel();
  }
}
