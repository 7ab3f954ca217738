#include "culling/step_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/text_field.h"
#include "session/session.h"

namespace picsort::culling {

StepKeys::StepKeys(session::WindowServices& window, QObject* parent) : QObject(parent), window_(window) {
  setObjectName(QStringLiteral("stepKeys"));
  qApp->installEventFilter(this);
}

bool StepKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && stepKeyPressed(watched, static_cast<QKeyEvent&>(*event))) return true;
  return QObject::eventFilter(watched, event);
}

bool StepKeys::stepKeyPressed(const QObject* target, const QKeyEvent& key) {
  const auto* widget = qobject_cast<const QWidget*>(target);
  if (!widget || widget->window() != &window_.window() || platform::isTextField(widget)) return false;
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Right:
      window_.session().showNeighbour(true);
      return true;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
      window_.session().showNeighbour(false);
      return true;
    case Qt::Key_Home:
      showRow(0);
      return true;
    case Qt::Key_End:
      showRow(window_.session().entries().count() - 1);
      return true;
    default:
      return false;
  }
}

void StepKeys::showRow(int row) {
  if (row >= 0 && row < window_.session().entries().count()) window_.session().showEntry(row);
}

}  // namespace picsort::culling
