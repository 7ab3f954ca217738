#include "app/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace picsort::app {

void setUpLanguage(QApplication& application, UiLanguage language, QTranslator& english) {
  // Without its translation file the program speaks its own language.
  if (language == UiLanguage::English && !english.isEmpty()) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    application.installTranslator(&english);
    return;
  }
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  loadJapaneseTranslations(application);
  useGothicFont(application);
}

void loadJapaneseTranslations(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    application.installTranslator(translator);
  } else {
    delete translator;
  }
}

void useGothicFont(QApplication& application) {
  for (const char* family : {"IPAPGothic", "IPA Pゴシック", "IPAGothic"}) {
    if (QFontDatabase::hasFamily(QString::fromUtf8(family))) {
      QFont font(QString::fromUtf8(family));
      font.setPixelSize(12);
      application.setFont(font);
      return;
    }
  }
}

}  // namespace picsort::app
