#include "platform/text_field.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace picsort::platform {

bool isTextField(const QObject* target) {
  const auto* box = qobject_cast<const QComboBox*>(target);
  return qobject_cast<const QLineEdit*>(target) || qobject_cast<const QTextEdit*>(target) ||
         qobject_cast<const QPlainTextEdit*>(target) || qobject_cast<const QAbstractSpinBox*>(target) ||
         (box && box->isEditable());
}

}  // namespace picsort::platform
