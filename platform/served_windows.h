// The windows whose keys a command class acts on (the main window, and the
// full-picture and thumbnail windows it serves too), with the rule that a key
// typed into a text field is the field's, not the window's.
#pragma once

#include <QPointer>
#include <vector>

class QObject;
class QWidget;

namespace picsort::platform {

class ServedWindows {
 public:
  void add(QWidget& window) { windows_.emplace_back(&window); }
  // True when `target`, which a key went to, lies in one of the windows and is no text field.
  bool takesKeysOf(const QObject* target) const;

 private:
  std::vector<QPointer<QWidget>> windows_;
};

}  // namespace picsort::platform
