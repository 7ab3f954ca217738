#include "app/entry.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/command_line.h"
#include "app/main_window.h"
#include "platform/single_instance.h"

namespace picsort::app {

namespace {

// Qt's own Japanese texts, so standard buttons read キャンセル, はい, いいえ.
void loadJapaneseTranslations(QApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* name : {"qtbase_ja", "qt_ja"}) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QString::fromLatin1(name), folder)) {
      application.installTranslator(translator);
    } else {
      delete translator;
    }
  }
}

// IPA P Gothic stands in for the proportional Gothic the windows were laid out with.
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

}  // namespace

int runPicsort(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("PICSORT"));
  application.setApplicationDisplayName(QStringLiteral("PICSORT"));
  QStringList parameters = QApplication::arguments();
  parameters.removeFirst();

  platform::SingleInstance instance;
  if (instance.tryBecomeFirst() == platform::SingleInstance::Role::Second) {
    std::vector<std::string> arguments;
    for (const QString& parameter : parameters) arguments.push_back(parameter.toStdString());
    const std::string path = handOverPath(arguments);
    if (!path.empty()) instance.sendToFirst(QString::fromStdString(path));
    return 1;
  }

  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  loadJapaneseTranslations(application);
  useGothicFont(application);

  TZNPICSORT window(parameters);
  QObject::connect(&instance, &platform::SingleInstance::pathReceived, &window, &TZNPICSORT::openHandedOverPath);
  window.show();
  application.exec();
  return 0;
}

}  // namespace picsort::app
