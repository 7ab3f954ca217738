// The real program under a file-size limit: its first writes past the limit
// (the instance lock, the default settings file) fail with EFBIG and are
// handled, instead of SIGXFSZ ending the program.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace {

using picsort::platform::UniqueFd;

// True when `pid` ended within `ms` milliseconds; `status` receives how.
bool endsWithin(pid_t pid, int ms, int& status) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    ::usleep(10 * 1000);
  }
  return false;
}

TEST(FileSizeLimit, WritePastTheLimitDoesNotEndTheProgram) {
  picsort::testing::TempDir dir;
  const std::string data = dir.file("data");
  const std::string runtime = dir.file("run");
  ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.file("home").c_str(), 0700), 0);
  // Watched before the start, so the first file's creation cannot be missed.
  UniqueFd watch(::inotify_init1(IN_CLOEXEC));
  ASSERT_TRUE(watch.valid());
  ASSERT_GE(::inotify_add_watch(watch.get(), data.c_str(), IN_CREATE), 0);
  ASSERT_GE(::inotify_add_watch(watch.get(), runtime.c_str(), IN_CREATE), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("PICSORT_HOME", data.c_str(), 1);
    ::setenv("HOME", dir.file("home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::execl(PICSORT_EXECUTABLE, PICSORT_EXECUTABLE, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  pollfd created{watch.get(), POLLIN, 0};
  const int ready = ::poll(&created, 1, 60000);
  int status = 0;
  if (ready != 1) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the program created no file";
  }
  // The write follows the creation at once; a program that SIGXFSZ ends is gone well within this.
  if (endsWithin(child, 2000, status)) {
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "ended by SIGXFSZ";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
}

}  // namespace
