#include "bench/first_picture_start.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

#include "app/entry.h"
#include "app/main_window.h"
#include "bench/x11_flush.h"
#include "rotateimage/rotate_image_widget.h"

namespace picsort::bench {

int firstPictureChild(char** argv) {
  int count = 2;
  char* arguments[] = {argv[0], argv[2], nullptr};
  const QString file = QString::fromLocal8Bit(argv[2]);
  return app::runPicsort(count, arguments, [&file](app::MainWindow& window) {
    while (window.session().picturePath() != file || !window.isVisible()) QCoreApplication::processEvents();
    paintAndFlush(window.pictureControl());
    std::printf("painted\n");
    std::fflush(stdout);
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  });
}

QString runChild(const QStringList& arguments, double& elapsedMs) {
  QProcess child;
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), arguments);
  // The child's answer is its first whole line on standard output.
  while (!child.canReadLine() && child.waitForReadyRead(60000)) {
  }
  elapsedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  const QString line = QString::fromLatin1(child.readLine()).trimmed();
  child.waitForFinished(60000);
  return line;
}

double firstPictureMs(const QString& file) {
  double ms = 0;
  return runChild({QString::fromLatin1(kFirstPictureFlag), file}, ms) == QStringLiteral("painted") ? ms : -1;
}

}  // namespace picsort::bench
