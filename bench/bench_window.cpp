#include "bench/bench_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "app/main_window.h"
#include "session/session.h"
#include "view/picture_opener.h"

namespace picsort::bench {

bool writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  const auto size = static_cast<qint64>(bytes.size());
  return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

void waitForOpen(app::MainWindow& window) {
  const auto* opener = window.findChild<view::PictureOpener*>();
  while (opener->decoding()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool waitUntilShown(app::MainWindow& window, const QString& path, int timeoutMs) {
  if (window.session().picturePath() == path) return true;
  QEventLoop loop;
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  QObject::connect(&window.session(), &session::Session::pictureShown, &loop, [&](const QString& shown) {
    if (shown == path) loop.quit();
  });
  loop.exec();
  return window.session().picturePath() == path;
}

BenchWindow::BenchWindow(QSize size) {
  qputenv("PICSORT_HOME", data_.path().toUtf8());
  window_ = std::make_unique<app::MainWindow>(QStringList{});
  if (size.isValid()) window_->resize(size);
  window_->show();
  QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() = default;

}  // namespace picsort::bench
