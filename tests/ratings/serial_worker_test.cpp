// The rating workers' thread: tasks in order, and a fork (as the tests' fault
// children make with a window open) that neither catches a task half done nor
// leaves the child waiting for a thread it does not have.
#include "ratings/serial_worker.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace picsort::ratings {
namespace {

TEST(SerialWorker, RunsTasksInOrderAndFinishesThemBeforeItEnds) {
  std::vector<int> done;
  {
    SerialWorker worker;
    for (int i = 0; i < 50; ++i) worker.run([&done, i] { done.push_back(i); });
  }
  ASSERT_EQ(done.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
}

TEST(SerialWorker, AForkWaitsForTheTaskUnderWayAndTheChildRunsItsOwnTasksAtOnce) {
  SerialWorker worker;
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  worker.run([&] {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    finished = true;
  });
  while (!started) std::this_thread::yield();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The task had ended before the fork; a task of the child's runs here and now.
    bool ran = false;
    worker.run([&ran] { ran = true; });
    ::_exit(finished && ran ? 0 : 1);
  }
  EXPECT_TRUE(finished) << "the fork did not wait for the task under way";
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace picsort::ratings
