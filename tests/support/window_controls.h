// Finding a window's controls and command objects as automation does: by
// objectName, failing the test at once when the window has no such object;
// and waiting for the open a step started.
#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "view/picture_opener.h"

namespace picsort::testing {

// The child of `window` named `name` (its designer name) of kind T; the test
// stops when there is none, since every later step would only crash.
template <typename T>
T& control(const QObject& window, const QString& name) {
  T* found = window.findChild<T*>(name);
  if (!found) {
    QTest::qFail(
        qPrintable(QStringLiteral("no %1 named %2").arg(QString::fromLatin1(T::staticMetaObject.className()), name)),
        __FILE__, __LINE__);
    std::abort();
  }
  return *found;
}

// The command object of kind T that the window created.
template <typename T>
T& commands(const QObject& window) {
  T* found = window.findChild<T*>();
  if (!found) {
    QTest::qFail(
        qPrintable(QStringLiteral("no command object %1").arg(QString::fromLatin1(T::staticMetaObject.className()))),
        __FILE__, __LINE__);
    std::abort();
  }
  return *found;
}

// Runs the event loop until the open under way in `window` has ended (a
// picture decodes on a worker and is shown from the event loop); at once when
// none is under way. False when it did not end within `timeoutMs`.
inline bool openEnded(const QObject& window, int timeoutMs = 10000) {
  const auto& opener = commands<view::PictureOpener>(window);
  return QTest::qWaitFor([&] { return !opener.decoding(); }, timeoutMs);
}

// The same for every main window there is.
inline bool openEnded(int timeoutMs = 10000) {
  return QTest::qWaitFor(
      [] {
        for (const QWidget* top : QApplication::topLevelWidgets()) {
          for (const auto* opener : top->findChildren<view::PictureOpener*>()) {
            if (opener->decoding()) return false;
          }
        }
        return true;
      },
      timeoutMs);
}

}  // namespace picsort::testing
