// Renders the real main window, opened on a folder, to a PNG (for the README
// and for review). Usage: picsort-screenshot OUT.png FOLDER [WIDTH HEIGHT]
#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "settings/settings_table.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: picsort-screenshot OUT.png FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  QTemporaryDir data;
  qputenv("PICSORT_HOME", data.path().toUtf8());
  picsort::app::loadJapaneseTranslations(application);
  picsort::app::useGothicFont(application);
  picsort::app::MainWindow window({});
  // A photographer's destinations, so the buttons show what they are for.
  const char* captions[] = {"家族", "風景", "旅行", "花と木", "友人", "あとで見る", "ボツ"};
  for (int n = 1; n <= 7; ++n) {
    const auto lines = picsort::settings::destinationLines(n);
    window.settings().setText(lines.caption, captions[n - 1]);
    window.settings().setText(lines.path, (data.path() + QStringLiteral("/sorted/%1").arg(n)).toStdString());
  }
  window.applyStoredOptions();
  window.rebuildRegisteredFolders();
  if (arguments.size() >= 5) window.resize(arguments[3].toInt(), arguments[4].toInt());
  window.show();
  QTest::qWait(200);
  window.goToFolder(arguments[2]);
  QTest::qWait(200);
  return window.grab().save(arguments[1], "PNG") ? 0 : 1;
}
