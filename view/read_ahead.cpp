// Read-ahead: the worker thread, the held picture and the stale checks.
#include "view/read_ahead.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace picsort::view {

std::optional<FileStamp> stampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  const auto nanoseconds = [](const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  return FileStamp{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                   static_cast<long long>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

// Every read-ahead of the process, held still while the process forks.
struct ForkGuard {
  static std::mutex& lock() {
    static std::mutex registry;
    return registry;
  }
  static std::set<ReadAhead*>& live() {
    static std::set<ReadAhead*> all;
    return all;
  }
  static void prepare() {
    lock().lock();
    for (ReadAhead* ahead : live()) ahead->holdForFork();
  }
  static void release() {
    for (ReadAhead* ahead : live()) ahead->releaseAfterFork();
    lock().unlock();
  }
  static void add(ReadAhead* ahead) {
    static const int registered = pthread_atfork(&prepare, &release, &release);
    (void)registered;
    std::lock_guard guard(lock());
    live().insert(ahead);
  }
  static void remove(ReadAhead* ahead) {
    std::lock_guard guard(lock());
    live().erase(ahead);
  }
};

ReadAhead::ReadAhead(Decode decode, AtFork atFork, Finished finished)
    : decode_(std::move(decode)),
      finished_(std::move(finished)),
      ownerProcess_(static_cast<int>(::getpid())),
      atFork_(atFork),
      worker_([this] { work(); }) {
  if (atFork_ == AtFork::FinishDecode) ForkGuard::add(this);
}

void ReadAhead::holdForFork() {
  std::unique_lock lock(mutex_);
  // Only where the worker runs: a forked child's copy of a running decode never ends.
  if (hasWorker()) changed_.wait(lock, [&] { return !running_; });
  lock.release();
}

void ReadAhead::releaseAfterFork() { mutex_.unlock(); }

bool ReadAhead::hasWorker() const { return ::getpid() == ownerProcess_; }

ReadAhead::~ReadAhead() {
  stop();
  if (atFork_ == AtFork::FinishDecode) ForkGuard::remove(this);
}

void ReadAhead::stop() {
  if (!hasWorker()) {
    // The worker lives in the parent process; this copy of it was never running here.
    if (worker_.joinable()) worker_.detach();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
    held_.reset();
    runningWanted_ = false;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ReadAhead::request(const std::string& path, const graphics::JpegOptions& options) {
  if (!hasWorker()) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (held_ && held_->job.matches(path, options)) return;
    if (running_ && running_->matches(path, options)) {
      runningWanted_ = true;
      return;
    }
    held_.reset();
    runningWanted_ = false;
    pending_ = Job{path, options};
  }
  changed_.notify_all();
}

std::optional<LoadResult> ReadAhead::take(const std::string& path, const graphics::JpegOptions& options,
                                          graphics::Dib& out) {
  if (!hasWorker()) return std::nullopt;
  std::unique_lock lock(mutex_);
  const auto waiting = [&] { return pending_ && pending_->matches(path, options); };
  if (waiting() && running_) {
    // Queued behind another decode: the foreground decodes it sooner.
    pending_.reset();
    return std::nullopt;
  }
  // Asked for while the worker was idle, it begins at once; it is awaited as a running decode is.
  const auto decoding = [&] { return running_ && running_->matches(path, options) && runningWanted_; };
  changed_.wait(lock, [&] { return !waiting() && !decoding(); });
  if (!held_ || !held_->job.matches(path, options)) return std::nullopt;
  return takeHeld(lock, path, out);
}

bool ReadAhead::coming(const std::string& path, const graphics::JpegOptions& options) {
  if (!hasWorker()) return false;
  std::lock_guard lock(mutex_);
  if (running_) return running_->matches(path, options) && runningWanted_;
  return pending_ && pending_->matches(path, options);
}

bool ReadAhead::holds(const std::string& path, const graphics::JpegOptions& options) {
  std::lock_guard lock(mutex_);
  return held_ && held_->job.matches(path, options);
}

std::optional<LoadResult> ReadAhead::takeHeld(std::unique_lock<std::mutex>& lock, const std::string& path,
                                              graphics::Dib& out) {
  Held held = std::move(*held_);
  held_.reset();
  lock.unlock();
  // A file changed since it was read is decoded again by the caller.
  if (!held.stamp || held.stamp != stampOf(path)) return std::nullopt;
  out = std::move(held.picture);
  return held.result;
}

void ReadAhead::drop() {
  if (!hasWorker()) return;
  std::lock_guard lock(mutex_);
  pending_.reset();
  held_.reset();
  runningWanted_ = false;
}

void ReadAhead::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || pending_; });
    if (stopping_) return;
    running_ = std::move(pending_);
    pending_.reset();
    runningWanted_ = true;
    const Job job = *running_;
    lock.unlock();
    // The stamp first: a file that changes while it is decoded then fails the check.
    Held done{job, stampOf(job.path), {}, {}};
    done.result = decode_(job.path, job.options, done.picture);
    lock.lock();
    const bool wanted = runningWanted_ && !stopping_;
    if (wanted) held_ = std::move(done);
    running_.reset();
    runningWanted_ = false;
    changed_.notify_all();
    if (wanted && finished_) {
      lock.unlock();
      finished_();
      lock.lock();
    }
  }
}

}  // namespace picsort::view
