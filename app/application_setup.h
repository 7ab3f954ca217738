// What the application needs before its first window: the texts in the
// user's language and the font they need.
#pragma once

#include <QString>

#include "app/ui_language.h"

class QApplication;

namespace picsort::app {

// The user interface in `language`: Japanese with Qt's own Japanese texts (so
// standard buttons read キャンセル, はい, いいえ) and the Gothic font; English
// from the translation file `translation`, in the desktop's font.
void setUpLanguage(QApplication& application, UiLanguage language, const QString& translation);
// Loads Qt's own Japanese translations, so standard buttons read キャンセル, はい, いいえ.
void loadJapaneseTranslations(QApplication& application);
// IPA P Gothic (12 pixels) stands in for the proportional Gothic of the design.
void useGothicFont(QApplication& application);

}  // namespace picsort::app
