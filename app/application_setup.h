// What the application needs before its first window: the texts in the
// user's language and the font they need.
#pragma once

#include <QString>

#include "app/ui_language.h"

class QApplication;
class QTranslator;

namespace picsort::app {

// The user interface in `language`: Japanese with Qt's own Japanese texts (so
// standard buttons read キャンセル, はい, いいえ) and the Gothic font; English
// from `english`, the program's translation as loaded for the terminal's
// lines (the application then uses it too), in the desktop's font. Without a
// loaded translation the program speaks Japanese.
void setUpLanguage(QApplication& application, UiLanguage language, QTranslator& english);
// Loads Qt's own Japanese translations, so standard buttons read キャンセル, はい, いいえ.
void loadJapaneseTranslations(QApplication& application);
// IPA P Gothic (12 pixels) stands in for the proportional Gothic of the design.
void useGothicFont(QApplication& application);

}  // namespace picsort::app
