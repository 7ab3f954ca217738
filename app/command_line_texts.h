// What PICSORT prints on the terminal: the usage, the version, and the one
// line that replaces Qt's abort when no display can be opened.
#pragma once

#include <QString>

class QTranslator;

namespace picsort::app {

// The translation for the lines above, which are printed before the
// application object exists (or while it fails to be made); null for the Japanese.
void setTerminalTranslator(const QTranslator* translator);
// The usage printed for "--help".
QString usageText();

// "PICSORT 2.0", printed for "--version".
QString versionText();

// The line for a start without a display; names the display variables when neither is set.
QString noDisplayText(bool displayVariableSet);

}  // namespace picsort::app
