// The check of the import's copies on a thread of its own, while the next
// file is copied: each copy is synced to the disk, its pages are dropped from
// the page cache, and it is read back and compared by its hash with the bytes
// read from the source. Copies are checked in the order they were handed in,
// and the folders synced after them on the same thread.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_fd.h"

namespace picsort::import {

// How the check of one copy ended.
enum class CheckResult {
  Pending,
  Verified,    // on the disk and the same as the source
  SyncFailed,  // the sync or the read back failed (error says why)
  Differs,     // read back, but not the bytes of the source
};

// One copy to check, handed over with its open file; or a folder to sync
// (its entries, once the copies in it are checked).
struct CopyToCheck {
  std::size_t id = 0;  // the caller's number for the copy
  platform::UniqueFd file;
  std::string folder;  // when not empty: only this folder is synced
  std::uint64_t sourceHash = 0;
  CheckResult result = CheckResult::Pending;
  int error = 0;
};

class CopyChecker {
 public:
  CopyChecker() = default;
  // Waits for the copies handed in.
  ~CopyChecker();
  CopyChecker(const CopyChecker&) = delete;
  CopyChecker& operator=(const CopyChecker&) = delete;

  // Queues `copy`; the thread starts with the first one.
  void check(CopyToCheck copy);
  // Waits until every copy handed in is checked, then hands their outcomes
  // over in the order they came, files closed.
  std::vector<CopyToCheck> finish();
  // Copies checked so far (read from any thread).
  std::size_t checkedCount();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<CopyToCheck> waiting_;
  std::vector<CopyToCheck> checked_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace picsort::import
