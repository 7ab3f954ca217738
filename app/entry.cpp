#include "app/entry.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <optional>

#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/command_line_texts.h"
#include "app/command_request.h"
#include "app/display_guard.h"
#include "app/main_window.h"
#include "app/picture_memory.h"
#include "app/program_icon.h"
#include "app/start_picture.h"
#include "platform/single_instance.h"
#include "settings/data_folder.h"

namespace picsort::app {

namespace {

// Prints the usage or the version; needs no display.
int printRequest(CommandRequest request, int argc, char** argv) {
  const QCoreApplication core(argc, argv);
  const QString text = request == CommandRequest::Help ? usageText() : versionText();
  std::fputs(text.toLocal8Bit().constData(), stdout);
  return 0;
}

}  // namespace

int runPicsort(int argc, char** argv, const WindowShown& shown) {
  // Under a file-size limit a write past it then fails with EFBIG and is reported, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  keepPictureMemoryForReuse();
  // The language first: the terminal's lines may come before the application object.
  const UiLanguage language = chooseUiLanguage(LocaleEnvironment::current());
  const QString translation = QString::fromStdString(translationFile(settings::programFolder(), language));
  // Loaded once: the application uses the same translation once it exists.
  static QTranslator english;
  if (language == UiLanguage::English && english.load(translation)) setTerminalTranslator(&english);

  const CommandRequest request = commandRequest(std::vector<std::string>(argv + 1, argv + argc));
  if (request != CommandRequest::Run) return printRequest(request, argc, argv);

  std::optional<DisplayGuard> guard(std::in_place);
  QApplication application(argc, argv);
  guard.reset();
  application.setApplicationName(QStringLiteral("PICSORT"));
  application.setApplicationVersion(QString::fromLatin1(programVersion()));
  // The desktop matches the windows to the launcher entry, and so to its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(PICSORT_APP_ID));
  QStringList parameters = QApplication::arguments();
  parameters.removeFirst();
  std::vector<std::string> arguments;
  for (const QString& parameter : parameters) arguments.push_back(parameter.toStdString());

  platform::SingleInstance instance;
  if (instance.tryBecomeFirst() == platform::SingleInstance::Role::Second) {
    const std::string path = handOverPath(arguments);
    if (!path.empty()) instance.sendToFirst(QString::fromStdString(path));
    return 1;
  }

  // The named picture decodes while the icon, the language, the fonts and the window are set up.
  StartPicture start(arguments, settings::programPaths().settingsPath);
  QApplication::setWindowIcon(programIcon());
  setUpLanguage(application, language, english);

  MainWindow window(parameters, start.decode());
  // What the window's first open did not take is not wanted.
  if (view::ReadAhead* decode = start.decode()) decode->drop();
  QObject::connect(&instance, &platform::SingleInstance::pathReceived, &window, &MainWindow::openHandedOverPath);
  window.show();
  if (shown) shown(window);
  application.exec();
  return 0;
}

}  // namespace picsort::app
