// Rotation and colour effects: the rotation steps, the effect choices, the
// brightness steps and the return to the original picture.
#include "rotateimage/rotate_commands.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <array>

#include "rotateimage/rotate_image_widget.h"

namespace picsort::rotateimage {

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
  box.setEditText(QCoreApplication::translate("RotateCommands", "画像回転"));
}

void clearEffectChoice(QComboBox& box) {
  box.setCurrentIndex(-1);
  box.setEditText(QCoreApplication::translate("RotateCommands", "フィルター"));
}

}  // namespace

RotateCommands::RotateCommands(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  setObjectName(QStringLiteral("rotateCommands"));
  controls_.angleBox->addItems({tr("右90度"), tr("180度"), tr("左90度"), tr("元に戻す")});
  clearRotationChoice(*controls_.angleBox);
  controls_.effectBox->addItems({tr("白黒"), tr("ネガ"), tr("セピア"), tr("スケッチ"), tr("元に戻す")});
  clearEffectChoice(*controls_.effectBox);

  connect(controls_.rotateButton, &QToolButton::clicked, this, &RotateCommands::turnNext);
  for (int i = 0; i < 4; ++i) {
    connect(controls_.turnItems[i], &QAction::triggered, this, [this, i] {
      controls_.angleBox->setCurrentIndex(i);
      applyChosenRotation();
    });
  }
  connect(controls_.angleBox, &QComboBox::activated, this, [this] { applyChosenRotation(); });
  for (int i = 0; i < 5; ++i) {
    connect(controls_.effectItems[i], &QAction::triggered, this, [this, i] {
      controls_.effectBox->setCurrentIndex(i);
      applyChosenEffect();
    });
  }
  connect(controls_.effectBox, &QComboBox::activated, this, [this] { applyChosenEffect(); });
  const std::array<TColorTune, 4> tunes{kBrighter, kMuchBrighter, kDarker, kMuchDarker};
  for (int i = 0; i < 4; ++i) {
    const TColorTune tune = tunes[i];
    connect(controls_.brightnessItems[i], &QAction::triggered, this,
            [this, tune] { window_.pictureControl().engine().setColorTune(tune); });
  }
  connect(controls_.originalButton, &QToolButton::clicked, this, &RotateCommands::showOriginal);
}

void RotateCommands::resetEffectsAndAngle() {
  clearEffectChoice(*controls_.effectBox);
  clearRotationChoice(*controls_.angleBox);
  RotateImage& image = window_.pictureControl().engine();
  image.setMonochrome(false);
  image.setNegative(false);
  image.setSepia(false);
  image.setSketch(false);
  image.setAngle(0);
}

void RotateCommands::applyChosenRotation() {
  QComboBox& angles = *controls_.angleBox;
  const int index = angles.currentIndex();
  if (index < 0 || index >= static_cast<int>(kRotations.size())) return;
  const Rotation& rotation = kRotations[static_cast<std::size_t>(index)];
  RotateImageWidget& picture = window_.pictureControl();
  RotateImage& image = picture.engine();
  const int now = image.angle();
  const bool upright = now == 0 || now == 180;
  const bool sideways = now == 90 || now == 270;
  // 1. Landscape and portrait change places at the same magnification.
  if ((upright && rotation.swapWhenUpright) || (sideways && rotation.swapWhenSideways)) {
    picture.setPictureSize(picture.pictureSize().transposed());
  }
  // 2. The angle is absolute.
  image.setAngle(rotation.target);
  // 3. After "元に戻す" the next step starts again at "右90度".
  if (index == kRotationBack) clearRotationChoice(angles);
  // 4. Re-fit in the automatic modes and refresh the size label.
  window_.relayout();
}

void RotateCommands::turnNext() {
  const int index = controls_.angleBox->currentIndex();
  controls_.angleBox->setCurrentIndex(index == kRotationBack ? 0 : index + 1);
  applyChosenRotation();
}

void RotateCommands::applyChosenEffect() {
  const int index = controls_.effectBox->currentIndex();
  if (index < 0 || index >= static_cast<int>(kEffects.size())) return;
  applyEffect(window_.pictureControl().engine(), kEffects[static_cast<std::size_t>(index)]);
}

void RotateCommands::showOriginal() {
  RotateImageWidget& picture = window_.pictureControl();
  RotateImage& image = picture.engine();
  const session::LoadedSize loaded = window_.loadedSize();
  // 1., 2. Upright, at the picture's own size.
  image.setAngle(0);
  picture.setPictureSize(QSize(loaded.width, loaded.height));
  // 3. No effect, normal tune.
  applyEffect(image, kEffects[kEffectsOff]);
  // 4. 100 %.
  image.setZoom(100);
  window_.showZoomPercent(100);
  // 5. Nothing chosen in either list.
  clearEffectChoice(*controls_.effectBox);
  clearRotationChoice(*controls_.angleBox);
  // 6. Size label.
  window_.showSizeOrName();
}

}  // namespace picsort::rotateimage
