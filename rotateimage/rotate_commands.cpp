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

// One choice of the rotate menu (and row of AngleBox): the absolute angle it
// shows, and whether the control's sides are exchanged first when the picture
// now stands upright (0 or 180) or on its side (90 or 270).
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

// The session's choice for the rotate menu's row `index`, and back.
session::RotationChoice rotationChoice(int index) {
  constexpr std::array<session::RotationChoice, 4> choices{
      session::RotationChoice::Right90, session::RotationChoice::Half, session::RotationChoice::Left90,
      session::RotationChoice::Back};
  return index < 0 ? session::RotationChoice::None : choices[static_cast<std::size_t>(index)];
}
int rotationRow(session::RotationChoice choice) { return static_cast<int>(choice) - 1; }

// One choice of the image menu (and row of AlengBox): Monochrome, Negative, Sepia, Sketch.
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

session::EffectChoice effectChoice(int index) {
  return index < 0 ? session::EffectChoice::None : static_cast<session::EffectChoice>(index + 1);
}

// The brightness steps; each replaces the tune (they do not add up).
constexpr ColorTune kBrighter{50, 50, 50, 0};
constexpr ColorTune kMuchBrighter{100, 100, 100, 0};
constexpr ColorTune kDarker{-50, -50, -50, 0};
constexpr ColorTune kMuchDarker{-100, -100, -100, 50};

// The assignments happen in this order: switching monochrome and sepia off
// returns a brightness tune to normal, so every effect choice removes it.
void applyEffect(RotateImage& image, const Effect& effect) {
  image.setMonochrome(effect.monochrome);
  image.setNegative(effect.negative);
  image.setSepia(effect.sepia);
  image.setSketch(effect.sketch);
}

// The hidden boxes of the designed window show the session's choices; nothing reads them.
void showRotationChoice(QComboBox& box, int row) {
  box.setCurrentIndex(row);
  if (row < 0) box.setEditText(QCoreApplication::translate("RotateCommands", "画像回転"));
}

void showEffectChoice(QComboBox& box, int row) {
  box.setCurrentIndex(row);
  if (row < 0) box.setEditText(QCoreApplication::translate("RotateCommands", "フィルター"));
}

}  // namespace

RotateCommands::RotateCommands(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  setObjectName(QStringLiteral("rotateCommands"));
  controls_.angleBox->addItems({tr("右90度"), tr("180度"), tr("左90度"), tr("元に戻す")});
  showRotationChoice(*controls_.angleBox, -1);
  controls_.effectBox->addItems({tr("白黒"), tr("ネガ"), tr("セピア"), tr("スケッチ"), tr("元に戻す")});
  showEffectChoice(*controls_.effectBox, -1);

  connect(controls_.rotateButton, &QToolButton::clicked, this, &RotateCommands::turnNext);
  for (int i = 0; i < 4; ++i) {
    connect(controls_.turnItems[i], &QAction::triggered, this, [this, i] { applyRotation(i); });
  }
  for (int i = 0; i < 5; ++i) {
    connect(controls_.effectItems[i], &QAction::triggered, this, [this, i] { applyEffectChoice(i); });
  }
  const std::array<ColorTune, 4> tunes{kBrighter, kMuchBrighter, kDarker, kMuchDarker};
  for (int i = 0; i < 4; ++i) {
    const ColorTune tune = tunes[i];
    connect(controls_.brightnessItems[i], &QAction::triggered, this,
            [this, tune] { window_.pictureControl().engine().setColorTune(tune); });
  }
  connect(controls_.originalButton, &QToolButton::clicked, this, &RotateCommands::showOriginal);
}

void RotateCommands::chooseRotation(int row) {
  window_.session().setRotation(rotationChoice(row));
  showRotationChoice(*controls_.angleBox, row);
}

void RotateCommands::chooseEffect(int row) {
  window_.session().setEffect(effectChoice(row));
  showEffectChoice(*controls_.effectBox, row);
}

void RotateCommands::resetEffectsAndAngle() {
  chooseEffect(-1);
  chooseRotation(-1);
  RotateImage& image = window_.pictureControl().engine();
  image.setMonochrome(false);
  image.setNegative(false);
  image.setSepia(false);
  image.setSketch(false);
  image.setAngle(0);
}

void RotateCommands::applyRotation(int index) {
  if (index < 0 || index >= static_cast<int>(kRotations.size())) return;
  chooseRotation(index);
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
  if (index == kRotationBack) chooseRotation(-1);
  // 4. Re-fit in the automatic modes and refresh the size label.
  window_.relayout();
}

void RotateCommands::turnNext() {
  const int index = rotationRow(window_.session().rotation());
  applyRotation(index == kRotationBack ? 0 : index + 1);
}

void RotateCommands::applyEffectChoice(int index) {
  if (index < 0 || index >= static_cast<int>(kEffects.size())) return;
  chooseEffect(index);
  applyEffect(window_.pictureControl().engine(), kEffects[static_cast<std::size_t>(index)]);
}

void RotateCommands::showOriginal() {
  RotateImageWidget& picture = window_.pictureControl();
  RotateImage& image = picture.engine();
  const session::LoadedSize loaded = window_.session().loadedSize();
  // 1., 2. Upright, at the picture's own size.
  image.setAngle(0);
  picture.setPictureSize(QSize(loaded.width, loaded.height));
  // 3. No effect, normal tune.
  applyEffect(image, kEffects[kEffectsOff]);
  // 4. 100 %.
  image.setZoom(100);
  window_.showZoomPercent(100);
  // 5. Nothing chosen in either list.
  chooseEffect(-1);
  chooseRotation(-1);
  // 6. Size label.
  window_.showSizeOrName();
}

}  // namespace picsort::rotateimage
