// Mouse clicks as a person makes them: a press, a pause, a release, so that
// nothing reacts to a press and release that arrive at once.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace picsort::testing {

// Time between a press and its release.
inline constexpr int kPressPauseMs = 60;

// Presses `button` on `widget` at `position` (its centre when none), pauses, releases.
inline void personClick(QWidget& widget, Qt::MouseButton button = Qt::LeftButton, QPoint position = {}) {
  const QPoint at = position.isNull() ? widget.rect().center() : position;
  QTest::mousePress(&widget, button, Qt::NoModifier, at);
  QTest::qWait(kPressPauseMs);
  QTest::mouseRelease(&widget, button, Qt::NoModifier, at);
}

}  // namespace picsort::testing
