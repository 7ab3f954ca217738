// Rotation and colour effects of the picture on show: the rotate button and
// its menu, the image menu with the brightness steps, and 元画像 (everything off).
#pragma once

#include <QObject>
#include <array>

#include "session/window_context.h"

class QAction;
class QComboBox;
class QToolButton;

namespace picsort::rotateimage {

class RotateCommands final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QComboBox* angleBox;   // the rotation rows (hidden; show the session's choice): right 90, 180, left 90, back
    QComboBox* effectBox;  // the effect rows (hidden; likewise): monochrome, negative, sepia, sketch, off
    QToolButton* rotateButton;
    std::array<QAction*, 4> turnItems;        // the rotate menu, in the angle box's order
    std::array<QAction*, 5> effectItems;      // the image menu, in the effect box's order
    std::array<QAction*, 4> brightnessItems;  // brighter, much brighter, darker, much darker
    QToolButton* originalButton;              // 元画像
  };

  RotateCommands(session::WindowContext& window, const Controls& controls, QObject* parent);

  // Next rotation step: 90, 180, 270, 0, ... counted from the last choice.
  void turnNext();
  // Effects off, angle 0, and the effect and rotation lists back to their texts.
  void resetEffectsAndAngle();

 private:
  // Applies the rotate menu's row `index`, exchanging the control's sides when it turns on its side.
  void applyRotation(int index);
  // Applies the image menu's effect row `index`; exactly one effect is in force afterwards.
  void applyEffectChoice(int index);
  // The session's choice (and the hidden box showing it): row `row`, or none for -1.
  void chooseRotation(int row);
  void chooseEffect(int row);
  // "元画像": angle 0, no effects, 100 %, nothing chosen in either list.
  void showOriginal();

  session::WindowContext& window_;
  Controls controls_;
};

}  // namespace picsort::rotateimage
