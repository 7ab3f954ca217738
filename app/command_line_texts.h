// What PICSORT prints on the terminal: the usage, the version, and the one
// line that replaces Qt's abort when no display can be opened.
#pragma once

#include <QString>

namespace picsort::app {

// The usage printed for "--help".
QString usageText();

// "PICSORT 2.0", printed for "--version".
QString versionText();

// The line for a start without a display; names the display variables when neither is set.
QString noDisplayText(bool displayVariableSet);

}  // namespace picsort::app
