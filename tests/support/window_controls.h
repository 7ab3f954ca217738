// Finding a window's controls and command objects as automation does: by
// objectName, failing the test at once when the window has no such object.
#pragma once

#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdlib>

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

}  // namespace picsort::testing
