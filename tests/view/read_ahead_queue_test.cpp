// The held key's read-ahead: the entries ahead are decoded once each, on
// workers of their own, all at once; a step on keeps the decodes of the
// entries still ahead; the depth follows the cores and the picture budget.
#include "view/read_ahead_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "graphics/picture_budget.h"
#include "tests/support/temp_dir.h"

namespace {

using picsort::graphics::Dib;
using picsort::graphics::JpegOptions;
using picsort::testing::TempDir;
using picsort::view::LoadResult;
using picsort::view::LoadStatus;
using picsort::view::ReadAheadQueue;

// Counts the decodes of each file and the threads they ran on; each picture is as wide as its file's name is long.
struct Counting {
  std::mutex lock;
  std::map<std::string, int> decodes;
  std::map<std::thread::id, int> threads;
  picsort::view::ReadAhead::Decode function() {
    return [this](const std::string& path, const JpegOptions&, Dib& out) {
      {
        std::lock_guard guard(lock);
        ++decodes[path];
        ++threads[std::this_thread::get_id()];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      out.create(static_cast<int>(path.size()), 1, 24);
      LoadResult result;
      result.status = LoadStatus::Loaded;
      return result;
    };
  }
};

TEST(ReadAheadQueue, DecodesTheEntriesAheadOnceEachWhileStepping) {
  TempDir dir;
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i) files.push_back(dir.write("F" + std::string(static_cast<std::size_t>(i) + 1, 'x'), "x"));
  Counting counting;
  ReadAheadQueue queue(3, counting.function());
  const JpegOptions options;
  // Shown entry n, the entries n + 1 .. n + 3 asked for; entry n taken as the step shows it.
  for (int shown = 0; shown < 5; ++shown) {
    if (shown > 0) {
      Dib out;
      const std::optional<LoadResult> taken = queue.take(files[static_cast<std::size_t>(shown)], options, out);
      ASSERT_TRUE(taken) << shown;
      EXPECT_EQ(out.width(), static_cast<int>(files[static_cast<std::size_t>(shown)].size()));
    }
    std::vector<ReadAheadQueue::Entry> ahead;
    for (int row = shown + 1; row <= shown + 3; ++row) ahead.push_back({row, files[static_cast<std::size_t>(row)]});
    queue.request(ahead, options);
  }
  // The steps on to the last entries asked for.
  for (int row = 5; row <= 7; ++row) {
    Dib out;
    ASSERT_TRUE(queue.take(files[static_cast<std::size_t>(row)], options, out)) << row;
  }
  queue.stop();
  std::lock_guard guard(counting.lock);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(counting.decodes[files[static_cast<std::size_t>(i)]], 1) << i;
  EXPECT_EQ(counting.threads.size(), 3u);
  // A file never asked for is not handed over.
  Dib out;
  EXPECT_FALSE(queue.take(dir.file("other"), options, out));
}

TEST(ReadAheadQueue, DepthFollowsTheCoresAndTheBudget) {
  EXPECT_EQ(picsort::view::burstDepth(0, 0, 16), 0);
  EXPECT_EQ(picsort::view::burstDepth(1916, 1246, 16), picsort::view::kMostBurstWorkers);
  EXPECT_EQ(picsort::view::burstDepth(1916, 1246, 3), 2);
  EXPECT_EQ(picsort::view::burstDepth(1916, 1246, 1), 1);
  // A fit whose pictures (up to twice its sides) the budget holds only once.
  const std::uint64_t budget = picsort::graphics::pictureBudgetBytes();
  const int huge = static_cast<int>(std::min<std::uint64_t>(std::sqrt(static_cast<double>(budget) / 12 / 1.5), 30000));
  EXPECT_LE(picsort::view::burstDepth(huge, huge, 16), 1);
}

}  // namespace
