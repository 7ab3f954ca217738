// Renders the real main window, opened on a folder, to a PNG (for the README
// and for review). Usage: picsort-screenshot OUT.png FOLDER [WIDTH HEIGHT]
#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: picsort-screenshot OUT.png FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  QTemporaryDir data;
  qputenv("PICSORT_HOME", data.path().toUtf8());
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(12);
  application.setFont(font);
  TZNPICSORT window({});
  if (arguments.size() >= 5) window.resize(arguments[3].toInt(), arguments[4].toInt());
  window.show();
  QTest::qWait(200);
  window.goToFolder(arguments[2]);
  QTest::qWait(200);
  return window.grab().save(arguments[1], "PNG") ? 0 : 1;
}
