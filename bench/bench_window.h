// The pieces the window benchmarks share: files from bytes, the real main
// window shown offscreen with its data folder in a temporary folder, and the
// wait for its open to end.
#pragma once

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

namespace picsort::app {
class MainWindow;
}  // namespace picsort::app

namespace picsort::bench {

// Writes `bytes` to `path` whole; false on failure.
bool writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes);

// Runs `window`'s event loop until its open under way has ended: an open
// decodes on a worker and shows its picture from the event loop.
void waitForOpen(app::MainWindow& window);

// Runs `window`'s event loop, idle between events as the program's own loop
// is, until `path` is on show or `timeoutMs` passed; true when it is on show.
bool waitUntilShown(app::MainWindow& window, const QString& path, int timeoutMs = 1000);

// The main window, shown (at `size` when given) after the events of its
// creation have run. Create it after the QApplication; destroy it before.
class BenchWindow {
 public:
  explicit BenchWindow(QSize size = {});
  ~BenchWindow();
  app::MainWindow& operator*() const { return *window_; }
  app::MainWindow* operator->() const { return window_.get(); }

 private:
  QTemporaryDir data_;
  std::unique_ptr<app::MainWindow> window_;
};

}  // namespace picsort::bench
