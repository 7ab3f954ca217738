#include "view/held_key.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace picsort::view {

HeldKeyWatch::HeldKeyWatch(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool HeldKeyWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // A repeat comes as a release and a press, both marked; only the last release is not.
    if (key.isAutoRepeat()) {
      held_ = true;
    } else if (event->type() == QEvent::KeyRelease) {
      held_ = false;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace picsort::view
