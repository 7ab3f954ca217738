// Faults that root cannot bypass: full, read-only and separate file systems in
// a private mount namespace, a file size limit, and system calls made to fail
// by strace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_ops.h"
#include "tests/support/fault_support.h"
#include "tests/support/gtest_child.h"
#include "tests/support/temp_dir.h"

namespace picsort::platform {
namespace {

using testing::listFolder;
using testing::mountOrSkip;
using testing::TempDir;
using Names = std::vector<std::string>;

const std::string kPicture(256 * 1024, 'p');  // four times the small file systems below

// Whether `path` holds exactly the test picture (without printing it on failure).
bool holdsPicture(const std::string& path) { return TempDir::read(path) == kPicture; }

bool tmpfsIsEmpty(const std::string& where) {
  struct statvfs vfs {};
  return ::statvfs(where.c_str(), &vfs) == 0 && vfs.f_bfree == vfs.f_blocks && listFolder(where).empty();
}

TEST(FileOpsFaults, FullDiskLeavesNothingBehind) {
  TempDir dir;
  const std::string source = dir.write("src/IMG_0001.JPG", kPicture);
  ASSERT_EQ(::mkdir(dir.file("card").c_str(), 0755), 0);
  IN_CHILD(true, [&] {
    mountOrSkip(testing::mountTmpfs(dir.file("card"), "64k"), "mount tmpfs");
    const FileResult copied = copyNoReplace(source, dir.file("card/IMG_0001.JPG"));
    EXPECT_EQ(copied.error, ENOSPC) << copied.reason;
    EXPECT_TRUE(tmpfsIsEmpty(dir.file("card")));

    const FileResult moved = moveNoReplace(source, dir.file("card/IMG_0001.JPG"));
    EXPECT_EQ(moved.error, ENOSPC) << moved.reason;
    EXPECT_TRUE(tmpfsIsEmpty(dir.file("card")));
    EXPECT_TRUE(holdsPicture(source));
  });
}

TEST(FileOpsFaults, ReadOnlyTargetIsReported) {
  TempDir dir;
  const std::string source = dir.write("src/a.jpg", "picture");
  dir.write("dest/keep.txt", "");
  ASSERT_EQ(::mkdir(dir.file("ro").c_str(), 0755), 0);
  IN_CHILD(true, [&] {
    mountOrSkip(testing::bindReadOnly(dir.file("dest"), dir.file("ro")), "read-only bind mount");
    for (const bool move : {false, true}) {
      SCOPED_TRACE(move ? "move" : "copy");
      const FileResult result =
          move ? moveNoReplace(source, dir.file("ro/a.jpg")) : copyNoReplace(source, dir.file("ro/a.jpg"));
      EXPECT_EQ(result.error, EROFS) << result.reason;
      EXPECT_EQ(TempDir::read(source), "picture");
      EXPECT_EQ(listFolder(dir.file("ro")), Names{"keep.txt"});
    }
  });
}

TEST(FileOpsFaults, MoveAcrossFileSystemsCopiesThenRemoves) {
  TempDir dir;
  const std::string source = dir.write("src/IMG_0001.JPG", "picture bytes");
  ASSERT_EQ(::chmod(source.c_str(), 0604), 0);
  const timespec times[2] = {{981173045, 0}, {981173045, 987654321}};
  ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
  dir.write("src/album/b.jpg", "b");
  ASSERT_EQ(::mkdir(dir.file("other").c_str(), 0755), 0);
  IN_CHILD(true, [&] {
    mountOrSkip(testing::mountTmpfs(dir.file("other"), "1m"), "mount tmpfs");
    const FileResult moved = moveNoReplace(source, dir.file("other/IMG_0001.JPG"));
    ASSERT_TRUE(moved.ok) << moved.reason;
    EXPECT_EQ(listFolder(dir.file("src")), Names{"album"});
    EXPECT_EQ(listFolder(dir.file("other")), Names{"IMG_0001.JPG"});
    EXPECT_EQ(TempDir::read(dir.file("other/IMG_0001.JPG")), "picture bytes");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("other/IMG_0001.JPG").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);

    const FileResult folder = moveNoReplace(dir.file("src/album"), dir.file("other/album"));
    EXPECT_EQ(folder.error, EXDEV) << folder.reason;
    EXPECT_EQ(TempDir::read(dir.file("src/album/b.jpg")), "b");
    EXPECT_EQ(listFolder(dir.file("other")), Names{"IMG_0001.JPG"});
  });
}

TEST(FileOpsFaults, MoveFromReadOnlyCardKeepsSourceAndDropsCopy) {
  TempDir dir;
  dir.write("card/DCIM/IMG_0001.JPG", "picture");
  ASSERT_EQ(::mkdir(dir.file("ro").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.file("other").c_str(), 0755), 0);
  IN_CHILD(true, [&] {
    mountOrSkip(testing::bindReadOnly(dir.file("card"), dir.file("ro")), "read-only bind mount");
    mountOrSkip(testing::mountTmpfs(dir.file("other"), "1m"), "mount tmpfs");
    // The copy succeeds but the source cannot be removed: a failed move must not leave a second file.
    const FileResult moved = moveNoReplace(dir.file("ro/DCIM/IMG_0001.JPG"), dir.file("other/IMG_0001.JPG"));
    EXPECT_EQ(moved.error, EROFS) << moved.reason;
    EXPECT_EQ(TempDir::read(dir.file("ro/DCIM/IMG_0001.JPG")), "picture");
    EXPECT_TRUE(tmpfsIsEmpty(dir.file("other")));
  });
}

TEST(FileOpsFaults, FileSizeLimitStopsCopyCleanly) {
  TempDir dir;
  const std::string source = dir.write("IMG_0001.JPG", kPicture);
  IN_CHILD(false, [&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const FileResult result = copyNoReplace(source, dir.file("copy.jpg"));
    EXPECT_EQ(result.error, EFBIG) << result.reason;
    EXPECT_EQ(listFolder(dir.path()), Names{"IMG_0001.JPG"});
  });
}

// A copy or move run by the probe program under strace.
struct Traced {
  bool ok = false;
  int error = -1;
  std::string reason;
};

Traced runTraced(const std::vector<std::string>& injections, const std::string& op, const std::string& source,
                 const std::string& target, const std::function<void()>& whileRunning = {}) {
  const testing::CommandResult run =
      testing::runCommand(testing::underStrace(injections, {FILE_OPS_PROBE, op, source, target}), whileRunning);
  Traced traced;
  std::istringstream line(run.output);
  int ok = 0;
  line >> ok >> traced.error;
  std::getline(line, traced.reason);
  traced.ok = ok == 1 && run.exitCode == 0;
  if (run.exitCode != 0) traced.reason = "probe exit code " + std::to_string(run.exitCode);
  return traced;
}

struct InjectedCase {
  const char* name;
  std::vector<std::string> injections;
  const char* op;
  int expected;  // 0: succeeds
};

class InjectedFault : public ::testing::TestWithParam<InjectedCase> {};

TEST_P(InjectedFault, SucceedsOrLeavesSourceAlone) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot trace or inject faults here";
  const InjectedCase& c = GetParam();
  TempDir dir;
  const std::string source = dir.write("src/IMG_0001.JPG", kPicture);
  dir.write("dest/keep.txt", "");

  const Traced result = runTraced(c.injections, c.op, source, dir.file("dest/IMG_0001.JPG"));

  EXPECT_EQ(result.ok, c.expected == 0) << result.reason;
  EXPECT_EQ(result.error, c.expected) << result.reason;
  const bool sourceGone = c.expected == 0 && std::string(c.op) == "move";
  EXPECT_EQ(listFolder(dir.file("src")), sourceGone ? Names{} : Names{"IMG_0001.JPG"});
  if (!sourceGone) {
    EXPECT_TRUE(holdsPicture(source));
  }
  if (c.expected == 0) {
    EXPECT_EQ(listFolder(dir.file("dest")), (Names{"IMG_0001.JPG", "keep.txt"}));
    EXPECT_TRUE(holdsPicture(dir.file("dest/IMG_0001.JPG")));
  } else {
    EXPECT_EQ(listFolder(dir.file("dest")), Names{"keep.txt"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, InjectedFault,
    ::testing::Values(
        InjectedCase{"CopyPublishedByLink", {"renameat2:error=EINVAL"}, "copy", 0},
        InjectedCase{"CopyPublishedOverPlaceholder", {"renameat2:error=EINVAL", "linkat:error=EPERM"}, "copy", 0},
        InjectedCase{"PlaceholderRenameFails",
                     {"renameat2:error=EINVAL", "linkat:error=EPERM", "renameat:error=EIO"},
                     "copy",
                     EIO},
        InjectedCase{
            "LinkedButTemporaryNameStays", {"renameat2:error=EINVAL", "unlinkat:error=EIO:when=1"}, "copy", EIO},
        InjectedCase{"ModeRefusedAsOnFat", {"fchmod:error=EPERM"}, "copy", 0},
        InjectedCase{"ModeFailsOtherwise", {"fchmod:error=EIO"}, "copy", EIO},
        InjectedCase{"KernelCopyUnsupported", {"copy_file_range:error=ENOSYS"}, "copy", 0},
        InjectedCase{"KernelCopyFailsMidway", {"copy_file_range:error=EIO:when=2"}, "copy", EIO},
        InjectedCase{"MoveByLink", {"renameat2:error=EINVAL"}, "move", 0},
        InjectedCase{"MoveOverPlaceholder", {"renameat2:error=EINVAL", "linkat:error=EPERM"}, "move", 0},
        InjectedCase{"MoveAcrossFileSystems", {"renameat2:error=EXDEV:when=1"}, "move", 0},
        InjectedCase{"MoveWhoseFileFlushFails", {"renameat2:error=EXDEV:when=1", "fsync:error=EIO"}, "move", EIO},
        InjectedCase{
            "MoveWhoseFolderFlushFails", {"renameat2:error=EXDEV:when=1", "fsync:error=EIO:when=2"}, "move", EIO}),
    [](const ::testing::TestParamInfo<InjectedCase>& info) { return std::string(info.param.name); });

TEST(FileOpsFaults, FileAppearingBeforePublishIsNotOverwritten) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot trace or inject faults here";
  TempDir dir;
  const std::string source = dir.write("src/IMG_0001.JPG", kPicture);
  ASSERT_EQ(::mkdir(dir.file("dest").c_str(), 0755), 0);
  const std::string target = dir.file("dest/IMG_0001.JPG");
  bool planted = false;

  // The probe is held for two seconds at the start of publishing; meanwhile,
  // once its complete hidden copy is there, another program takes the name.
  const Traced result = runTraced({"renameat2:delay_enter=2000000"}, "copy", source, target, [&] {
    for (int i = 0; i < 1000 && !planted; ++i) {
      for (const std::string& name : listFolder(dir.file("dest"))) {
        struct stat st {};
        if (name.front() == '.' && ::stat(dir.file("dest/" + name).c_str(), &st) == 0 &&
            st.st_size == static_cast<off_t>(kPicture.size())) {
          const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
          planted = fd >= 0 && ::write(fd, "newcomer", 8) == 8;
          if (fd >= 0) ::close(fd);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });

  ASSERT_TRUE(planted) << "the hidden copy never appeared";
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, EEXIST) << result.reason;
  EXPECT_EQ(TempDir::read(target), "newcomer");
  EXPECT_EQ(listFolder(dir.file("dest")), Names{"IMG_0001.JPG"});
}

}  // namespace
}  // namespace picsort::platform
