// A rating write killed at many points leaves the old sidecar or the new one,
// whole: exiftool reads one of the two ratings and the rest unchanged.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "ratings/xmp_sidecar.h"
#include "tests/ratings/sidecar_fixtures.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace picsort::ratings {
namespace {

using testing::exiftoolOtherXmp;
using testing::exiftoolRating;
using testing::TempDir;

const char kOld[] = "2|";
const char kNew[] = "4|Red";

// True when only the sidecar itself stands in the folder (hidden temporaries aside when `temporariesAllowed`).
bool onlySidecar(const TempDir& dir, bool temporariesAllowed) {
  for (const std::string& name : testing::listFolder(dir.path())) {
    if (name == "IMG_0035.xmp") continue;
    if (!(temporariesAllowed && name.starts_with(".picsort-"))) return false;
  }
  return true;
}

TEST(SidecarKill, KilledAtEachStepOfTheWrite) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot trace or inject faults here";
  const struct {
    const char* injection;  // SIGKILL on entry to this system call
    const char* expected;
  } cases[] = {
      {"fchmod:signal=SIGKILL", kOld},       {"write:signal=SIGKILL", kOld},
      {"fsync:signal=SIGKILL:when=1", kOld}, {"rename,renameat,renameat2:signal=SIGKILL", kOld},
      {"fsync:signal=SIGKILL:when=2", kNew}, {"exit_group:signal=SIGKILL", kNew},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const std::string path = dir.write("IMG_0035.xmp", testing::kDarktableSidecar);
    const std::string others = exiftoolOtherXmp(path);
    const testing::CommandResult run =
        testing::runCommand(testing::underStrace({c.injection}, {SIDECAR_WRITE_PROBE, "once", path}));
    EXPECT_NE(run.exitCode, 0) << c.injection << ": the probe was not killed";
    EXPECT_EQ(exiftoolRating(path), c.expected) << c.injection;
    EXPECT_EQ(exiftoolOtherXmp(path), others) << c.injection;
    EXPECT_TRUE(onlySidecar(dir, true)) << c.injection;
    // The next write takes away what the killed one left.
    ASSERT_TRUE(writeSidecar(path, {1, std::nullopt}).ok()) << c.injection;
    EXPECT_TRUE(onlySidecar(dir, false)) << c.injection;
  }
}

TEST(SidecarKill, KilledAtRandomMomentsOfRepeatedWrites) {
  const TempDir dir;
  const std::string path = dir.write("IMG_0035.xmp", testing::kDarktableSidecar);
  const std::string others = exiftoolOtherXmp(path);
  std::mt19937 random(35);
  std::uniform_int_distribution<int> micros(0, 3000);
  for (int round = 0; round < 25; ++round) {
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(SIDECAR_WRITE_PROBE), const_cast<char*>("repeat"),
                          const_cast<char*>(path.c_str()), nullptr};
    ASSERT_EQ(::posix_spawn(&pid, SIDECAR_WRITE_PROBE, nullptr, nullptr, argv, environ), 0);
    // Once the probe has written at least once, kill it somewhere in a later write.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (readSidecar(path).rating.label != ColourLabel::Red && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the probe ended by itself";
    const std::string rating = exiftoolRating(path);
    EXPECT_TRUE(rating == kOld || rating == kNew) << "round " << round << ": " << rating;
    EXPECT_EQ(exiftoolOtherXmp(path), others) << "round " << round;
    ASSERT_TRUE(writeSidecar(path, {2, ColourLabel::None}).ok());
    EXPECT_TRUE(onlySidecar(dir, false)) << "round " << round;
  }
}

}  // namespace
}  // namespace picsort::ratings
