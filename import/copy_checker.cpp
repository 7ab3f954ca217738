#include "import/copy_checker.h"

#include <fcntl.h>
#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <memory>

#include "platform/fd_io.h"

namespace picsort::import {

namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 20;

struct StateFree {
  void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// The XXH3 hash (64 bits) of the whole file `fd` read from its start; false with errno set when a read fails.
bool hashFile(int fd, std::uint64_t& hash) {
  const std::unique_ptr<XXH3_state_t, StateFree> state(XXH3_createState());
  const std::unique_ptr<char[]> buffer(new char[kReadChunk]);
  if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) {
    errno = ENOMEM;
    return false;
  }
  off_t offset = 0;
  for (;;) {
    const ssize_t n = platform::readUpTo(fd, buffer.get(), kReadChunk, offset);
    if (n < 0) return false;
    if (n == 0) break;
    XXH3_64bits_update(state.get(), buffer.get(), static_cast<std::size_t>(n));
    offset += n;
  }
  hash = XXH3_64bits_digest(state.get());
  return true;
}

// Syncs the copy, drops it from the page cache so the read that follows comes
// from the disk, and compares what is read with the source's hash.
void checkOne(CopyToCheck& copy) {
  if (!copy.folder.empty()) {
    const platform::UniqueFd folder(::open(copy.folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY));
    copy.error = !folder.valid() ? errno : ::fsync(folder.get()) != 0 ? errno : 0;
    copy.result = copy.error == 0 ? CheckResult::Verified : CheckResult::SyncFailed;
    return;
  }
  const int fd = copy.file.get();
  if (::fsync(fd) != 0) {
    copy.result = CheckResult::SyncFailed;
    copy.error = errno;
    return;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  std::uint64_t hash = 0;
  if (!hashFile(fd, hash)) {
    copy.result = CheckResult::SyncFailed;
    copy.error = errno;
    return;
  }
  // Read back, the copy need not stay in the cache either.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  copy.result = hash == copy.sourceHash ? CheckResult::Verified : CheckResult::Differs;
}

}  // namespace

CopyChecker::~CopyChecker() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CopyChecker::check(CopyToCheck copy) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(copy));
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_one();
}

std::vector<CopyToCheck> CopyChecker::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && !busy_; });
  std::vector<CopyToCheck> all = std::move(checked_);
  checked_.clear();
  return all;
}

std::size_t CopyChecker::checkedCount() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return checked_.size();
}

void CopyChecker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    // Stopping waits for the queue, so no copy handed in is left unchecked.
    if (waiting_.empty()) return;
    // The copies waiting now are written out together by one syncfs, which
    // costs one journal commit where a sync per file costs one each; the
    // fsync of each copy that follows finds nothing left to write and
    // collects that file's error.
    std::deque<CopyToCheck> batch = std::move(waiting_);
    waiting_.clear();
    busy_ = true;
    lock.unlock();
    if (batch.size() > 1 && batch.front().folder.empty()) ::syncfs(batch.front().file.get());
    for (CopyToCheck& copy : batch) {
      checkOne(copy);
      copy.file.close();
    }
    lock.lock();
    for (CopyToCheck& copy : batch) checked_.push_back(std::move(copy));
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace picsort::import
