// What the application needs before its first window: Qt's Japanese texts
// and the Gothic font the windows were laid out with.
#pragma once

class QApplication;

namespace picsort::app {

// Loads Qt's own Japanese translations, so standard buttons read キャンセル, はい, いいえ.
void loadJapaneseTranslations(QApplication& application);
// IPA P Gothic (12 pixels) stands in for the proportional Gothic of the design.
void useGothicFont(QApplication& application);

}  // namespace picsort::app
