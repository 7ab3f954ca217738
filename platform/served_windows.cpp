#include "platform/served_windows.h"

#include <QWidget>
#include <algorithm>

#include "platform/text_field.h"

namespace picsort::platform {

bool ServedWindows::takesKeysOf(const QObject* target) const {
  const auto* widget = qobject_cast<const QWidget*>(target);
  if (!widget || isTextField(widget)) return false;
  const QWidget* top = widget->window();
  return std::any_of(windows_.begin(), windows_.end(),
                     [top](const QPointer<QWidget>& window) { return window == top; });
}

}  // namespace picsort::platform
