#include "app/entry.h"

#include <QApplication>

namespace picsort::app {

int runPicsort(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("PICSORT"));
  return 0;
}

}  // namespace picsort::app
