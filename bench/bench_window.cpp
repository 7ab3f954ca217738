#include "bench/bench_window.h"

#include <QCoreApplication>
#include <QFile>

#include "app/main_window.h"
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

BenchWindow::BenchWindow(QSize size) {
  qputenv("PICSORT_HOME", data_.path().toUtf8());
  window_ = std::make_unique<app::MainWindow>(QStringList{});
  if (size.isValid()) window_->resize(size);
  window_->show();
  QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() = default;

}  // namespace picsort::bench
