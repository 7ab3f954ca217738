// One worker thread that runs tasks one after another in the order given.
// Safe across fork(), which the tests' fault children do with a window open:
// a fork waits until no task is under way (so none holds a lock the child
// would inherit locked), and in a forked child, which has no worker, a task
// runs at once on the caller.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace picsort::ratings {

class SerialWorker {
 public:
  SerialWorker();
  // Runs the tasks given, then ends the thread.
  ~SerialWorker();
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  // Runs `task` after those given before.
  void run(std::function<void()> task);

  // For the fork handlers: waits until no task runs and holds the worker still; then lets it go.
  void holdForFork();
  void releaseAfterFork();

 private:
  void work();
  bool workerHere() const;

  const pid_t ownerProcess_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace picsort::ratings
