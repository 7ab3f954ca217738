#include "view/read_ahead_queue.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "graphics/picture_budget.h"

namespace picsort::view {

namespace {

// A little below the window's thread: several of these decode at once, and
// the picture being shown must not wait for the pictures after it.
constexpr int kWorkerNiceness = 4;

}  // namespace

ReadAheadQueue::ReadAheadQueue(int depth, const ReadAhead::Decode& decode, const ReadAhead::Finished& finished) {
  const ReadAhead::Decode niced = [decode](const std::string& path, const graphics::JpegOptions& options,
                                           graphics::Dib& out) {
    thread_local const bool lowered = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNiceness) == 0;
    (void)lowered;
    return decode(path, options, out);
  };
  for (int i = 0; i < std::max(1, depth); ++i) {
    workers_.push_back(std::make_unique<ReadAhead>(niced, ReadAhead::AtFork::FinishDecode, finished));
  }
}

void ReadAheadQueue::request(const std::vector<Entry>& entries, const graphics::JpegOptions& options) {
  std::vector<bool> asked(workers_.size(), false);
  for (const Entry& entry : entries) {
    const std::size_t worker = static_cast<std::size_t>(entry.row) % workers_.size();
    if (entry.row < 0 || asked[worker]) continue;
    asked[worker] = true;
    workers_[worker]->request(entry.path, options);
  }
  for (std::size_t i = 0; i < workers_.size(); ++i) {
    if (!asked[i]) workers_[i]->drop();
  }
}

ReadAhead* ReadAheadQueue::coming(const std::string& path, const graphics::JpegOptions& options) {
  for (const auto& worker : workers_) {
    if (worker->coming(path, options)) return worker.get();
  }
  return nullptr;
}

std::optional<LoadResult> ReadAheadQueue::take(const std::string& path, const graphics::JpegOptions& options,
                                               graphics::Dib& out) {
  for (const auto& worker : workers_) {
    if (std::optional<LoadResult> taken = worker->take(path, options, out)) return taken;
  }
  return std::nullopt;
}

void ReadAheadQueue::drop() {
  for (const auto& worker : workers_) worker->drop();
}

void ReadAheadQueue::stop() {
  for (const auto& worker : workers_) worker->stop();
}

int burstDepth(int fitWidth, int fitHeight, unsigned cores) {
  if (fitWidth <= 0 || fitHeight <= 0) return 0;
  const int byCores = std::clamp(static_cast<int>(cores) - 1, 1, kMostBurstWorkers);
  const std::uint64_t each = graphics::pictureBytes(2LL * fitWidth, 2LL * fitHeight, 24);
  const std::uint64_t byBudget = each == 0 ? byCores : graphics::pictureBudgetBytes() / each;
  return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(byCores), byBudget));
}

}  // namespace picsort::view
