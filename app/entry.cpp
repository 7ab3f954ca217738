#include "app/entry.h"

#include <QApplication>
#include <QLocale>

#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "platform/single_instance.h"

namespace picsort::app {

int runPicsort(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("PICSORT"));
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
