// Decodes the cells of one thumbnail page in parallel on a small pool of
// threads of its own and hands each cell's picture to the UI thread as soon as
// it is ready. Starting another page makes everything of the previous one
// stale: a decode not yet begun is skipped, a result not yet taken is dropped.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "thumbs/cell_picture.h"

namespace picsort::plugins {
class PluginHost;
}  // namespace picsort::plugins

namespace picsort::thumbs {

class PageDecoder : public QObject {
  Q_OBJECT

 public:
  explicit PageDecoder(QObject* parent = nullptr);
  // Waits for the decodes under way; their results are dropped.
  ~PageDecoder() override;
  PageDecoder(const PageDecoder&) = delete;
  PageDecoder& operator=(const PageDecoder&) = delete;

  // Decodes paths[k] for cell k through `plugins`, which must outlive the
  // decodes; whatever the previous page had not delivered is dropped.
  void start(const std::vector<std::string>& paths, const plugins::PluginHost& plugins);
  // Drops every result still to come.
  void cancel();
  // True while a cell of the current page is still to be delivered.
  bool busy() const { return undelivered_ > 0; }

 Q_SIGNALS:
  // Cell `cell` of the current page is ready; emitted on the UI thread.
  void cellReady(int cell, const picsort::thumbs::CellPicture& picture);

 private:
  struct Job {
    std::uint64_t generation;
    int cell;
    std::string path;
    const plugins::PluginHost* plugins;
  };
  struct Done {
    std::uint64_t generation;
    int cell;
    CellPicture picture;
  };

  void work();
  // On the UI thread: emits the finished cells of the current page. Invoked
  // by name so that the event carrying the call is made and freed inside Qt.
  Q_INVOKABLE void deliver();

  std::atomic<std::uint64_t> generation_{0};
  int undelivered_ = 0;  // UI thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // started with the first page
};

}  // namespace picsort::thumbs
