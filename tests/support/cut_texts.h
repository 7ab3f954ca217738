// The texts a window shows cut: a button, label or check box whose text is
// wider than the room its control gives it.
#pragma once

#include <QStringList>

class QWidget;

namespace picsort::testing {

// The texts of `window`'s visible controls that do not fit their control.
QStringList cutTexts(const QWidget& window);

}  // namespace picsort::testing
