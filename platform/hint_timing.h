// Control hints (tool tips): shown after 800 ms, kept for 5000 ms, and
// switched off as a whole when the user asks for no hints.
#pragma once

class QApplication;

namespace picsort::platform {

// Installs the hint timing on the application (once).
void installHintTiming(QApplication& application);
// Shows or suppresses every control hint.
void setHintsShown(QApplication& application, bool shown);
// True while hints are shown.
bool hintsShown();

}  // namespace picsort::platform
