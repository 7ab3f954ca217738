#include "ratings/serial_worker.h"

#include <pthread.h>
#include <unistd.h>

#include <set>

namespace picsort::ratings {

namespace {

// Every worker of the process, held still around each fork.
struct ForkGuard {
  static std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
  }
  static std::set<SerialWorker*>& live() {
    static std::set<SerialWorker*> all;
    return all;
  }
  static void prepare() {
    lock().lock();
    for (SerialWorker* worker : live()) worker->holdForFork();
  }
  static void release() {
    for (SerialWorker* worker : live()) worker->releaseAfterFork();
    lock().unlock();
  }
  static void add(SerialWorker* worker) {
    static const int registered = pthread_atfork(&prepare, &release, &release);
    (void)registered;
    std::lock_guard guard(lock());
    live().insert(worker);
  }
  static void remove(SerialWorker* worker) {
    std::lock_guard guard(lock());
    live().erase(worker);
  }
};

}  // namespace

SerialWorker::SerialWorker() : ownerProcess_(::getpid()), thread_([this] { work(); }) { ForkGuard::add(this); }

SerialWorker::~SerialWorker() {
  ForkGuard::remove(this);
  if (!workerHere()) {
    // The thread lives in the parent process; this copy of it never ran here.
    thread_.detach();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool SerialWorker::workerHere() const { return ::getpid() == ownerProcess_; }

void SerialWorker::run(std::function<void()> task) {
  if (!workerHere()) {
    task();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void SerialWorker::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    running_ = true;
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

void SerialWorker::holdForFork() {
  std::unique_lock lock(mutex_);
  if (workerHere()) changed_.wait(lock, [this] { return !running_; });
  lock.release();
}

void SerialWorker::releaseAfterFork() { mutex_.unlock(); }

}  // namespace picsort::ratings
