// Whether a key is held down now: the window system repeats its presses
// (QKeyEvent::isAutoRepeat) until the release that is not a repeat.
#pragma once

#include <QObject>

namespace picsort::view {

class HeldKeyWatch final : public QObject {
  Q_OBJECT

 public:
  // Watches every key event of the application.
  explicit HeldKeyWatch(QObject* parent);
  // True from a repeated press until the key's own release.
  bool held() const { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool held_ = false;
};

}  // namespace picsort::view
