#include "platform/file_ops.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "platform/temporary_names.h"
#include "tests/support/fault_support.h"
#include "tests/support/temp_dir.h"

namespace picsort::platform {
namespace {

using testing::listFolder;
using testing::TempDir;
using Names = std::vector<std::string>;

// Bytes that are not all alike, with a NUL early on.
std::string pictureBytes(size_t size) {
  std::string bytes(size, '\0');
  unsigned state = 12345;
  for (size_t i = 1; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(state >> 16);
  }
  return bytes;
}

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Gives `path` an old modification time with nanoseconds.
void setOldTime(const std::string& path) {
  const timespec times[2] = {{981173045, 5}, {981173045, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(CopyNoReplace, KeepsBytesModeAndTime) {
  // 0: the kernel copy ends at once; the large size spans several buffers.
  for (const size_t size : {size_t{0}, size_t{1}, size_t{300001}}) {
    SCOPED_TRACE(size);
    TempDir dir;
    const std::string bytes = pictureBytes(size);
    const std::string source = dir.write("IMG_0001.JPG", bytes);
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    setOldTime(source);

    const FileResult result = copyNoReplace(source, dir.file("copy.jpg"));

    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(TempDir::read(dir.file("copy.jpg")), bytes);
    EXPECT_EQ(TempDir::read(source), bytes);
    const struct stat copy = statOf(dir.file("copy.jpg"));
    EXPECT_EQ(copy.st_mode & 07777, 0640u);
    EXPECT_EQ(copy.st_mtim.tv_sec, 981173045);
    EXPECT_EQ(copy.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(listFolder(dir.path()), (Names{"IMG_0001.JPG", "copy.jpg"}));
  }
}

enum class Op { Copy, Move };

FileResult run(Op op, const std::string& source, const std::string& target) {
  return op == Op::Copy ? copyNoReplace(source, target) : moveNoReplace(source, target);
}

// What already stands at the target name.
enum class Occupant { File, DanglingLink, Folder };

struct ExistingCase {
  Op op;
  Occupant occupant;
};

class RefusesExistingTarget : public ::testing::TestWithParam<ExistingCase> {};

TEST_P(RefusesExistingTarget, TouchesNeither) {
  TempDir dir;
  const std::string source = dir.write("src/IMG_0001.JPG", "new picture");
  const std::string target = dir.file("dest/IMG_0001.JPG");
  dir.write("dest/keep.txt", "");
  switch (GetParam().occupant) {
    case Occupant::File:
      dir.write("dest/IMG_0001.JPG", "old picture");
      setOldTime(target);
      break;
    case Occupant::DanglingLink:
      // A copy that followed the link would create `nowhere.jpg`.
      ASSERT_EQ(::symlink("nowhere.jpg", target.c_str()), 0);
      break;
    case Occupant::Folder:
      ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
      break;
  }
  const Names before = listFolder(dir.file("dest"));

  const FileResult result = run(GetParam().op, source, target);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, EEXIST) << result.reason;
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(TempDir::read(source), "new picture");
  EXPECT_EQ(listFolder(dir.file("dest")), before);
  if (GetParam().occupant == Occupant::File) {
    EXPECT_EQ(TempDir::read(target), "old picture");
    EXPECT_EQ(statOf(target).st_mtim.tv_nsec, 123456789);
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, RefusesExistingTarget,
    ::testing::Values(ExistingCase{Op::Copy, Occupant::File}, ExistingCase{Op::Copy, Occupant::DanglingLink},
                      ExistingCase{Op::Copy, Occupant::Folder}, ExistingCase{Op::Move, Occupant::File},
                      ExistingCase{Op::Move, Occupant::DanglingLink}, ExistingCase{Op::Move, Occupant::Folder}));

struct BadSourceCase {
  const char* name;
  Op op;
  int expected;
};

class RefusesBadSource : public ::testing::TestWithParam<BadSourceCase> {};

TEST_P(RefusesBadSource, LeavesNothingBehind) {
  TempDir dir;
  dir.write("dest/keep.txt", "");
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  // Opening a pipe for reading would wait for a writer for ever.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);

  const FileResult result = run(GetParam().op, dir.file(GetParam().name), dir.file("dest/out.jpg"));

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, GetParam().expected) << result.reason;
  EXPECT_EQ(listFolder(dir.file("dest")), (Names{"keep.txt"}));
}

INSTANTIATE_TEST_SUITE_P(All, RefusesBadSource,
                         ::testing::Values(BadSourceCase{"missing.jpg", Op::Copy, ENOENT},
                                           BadSourceCase{"missing.jpg", Op::Move, ENOENT},
                                           BadSourceCase{"folder", Op::Copy, EISDIR},
                                           BadSourceCase{"pipe", Op::Copy, EINVAL}));

TEST(CopyNoReplace, SameFileIsRefusedAndKept) {
  // An import into the folder it reads from must not empty the pictures.
  TempDir dir;
  const std::string source = dir.write("a.jpg", "picture");
  for (const Op op : {Op::Copy, Op::Move}) {
    const FileResult result = run(op, source, source);
    EXPECT_EQ(result.error, EEXIST) << result.reason;
    EXPECT_EQ(TempDir::read(source), "picture");
    EXPECT_EQ(listFolder(dir.path()), Names{"a.jpg"});
  }
}

TEST(CopyNoReplace, MissingTargetFolderIsReported) {
  TempDir dir;
  const std::string source = dir.write("a.jpg", "x");
  const FileResult result = copyNoReplace(source, dir.file("gone/a.jpg"));
  EXPECT_EQ(result.error, ENOENT) << result.reason;
  EXPECT_EQ(listFolder(dir.path()), (Names{"a.jpg"}));
}

TEST(MoveNoReplace, RenamesWithinFileSystem) {
  TempDir dir;
  const std::string source = dir.write("src/a.jpg", "picture");
  setOldTime(source);
  const ino_t inode = statOf(source).st_ino;
  dir.write("dest/keep.txt", "");

  const FileResult result = moveNoReplace(source, dir.file("dest/b.jpg"));

  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(listFolder(dir.file("src")), Names{});
  EXPECT_EQ(listFolder(dir.file("dest")), (Names{"b.jpg", "keep.txt"}));
  const struct stat moved = statOf(dir.file("dest/b.jpg"));
  EXPECT_EQ(moved.st_ino, inode);
  EXPECT_EQ(moved.st_mtim.tv_nsec, 123456789);
}

TEST(MoveNoReplace, MovesAFolderWithItsFiles) {
  TempDir dir;
  dir.write("old/a.jpg", "picture");
  const FileResult result = moveNoReplace(dir.file("old"), dir.file("new"));
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(listFolder(dir.path()), Names{"new"});
  EXPECT_EQ(TempDir::read(dir.file("new/a.jpg")), "picture");
}

struct RemoveCase {
  const char* name;
  int expected;  // 0: removed
};

class RemoveFile : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveFile, RemovesOnlyFiles) {
  TempDir dir;
  dir.write("a.jpg", "x");
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  const FileResult result = removeFile(dir.file(GetParam().name));
  EXPECT_EQ(result.ok, GetParam().expected == 0);
  EXPECT_EQ(result.error, GetParam().expected) << result.reason;
  EXPECT_EQ(exists(dir.file(GetParam().name)), GetParam().expected != 0 && GetParam().expected != ENOENT);
}

INSTANTIATE_TEST_SUITE_P(All, RemoveFile,
                         ::testing::Values(RemoveCase{"a.jpg", 0}, RemoveCase{"missing.jpg", ENOENT},
                                           RemoveCase{"folder", EISDIR}));

TEST(MakeFolder, CreatesOneLevelWithTheUmask) {
  TempDir dir;
  const mode_t saved = ::umask(027);
  const FileResult made = makeFolder(dir.file("new"));
  const FileResult again = makeFolder(dir.file("new"));
  const FileResult deep = makeFolder(dir.file("missing/new"));
  ::umask(saved);

  ASSERT_TRUE(made.ok) << made.reason;
  EXPECT_EQ(statOf(dir.file("new")).st_mode & 07777, 0750u);
  EXPECT_EQ(again.error, EEXIST);
  EXPECT_EQ(deep.error, ENOENT);
  EXPECT_EQ(listFolder(dir.path()), Names{"new"});
}

TEST(PathChecks, TellKindsApart) {
  TempDir dir;
  dir.write("a.jpg", "x");
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("nowhere", dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("a.jpg", dir.file("link.jpg").c_str()), 0);
  struct Row {
    const char* name;
    bool exists, file, folder;
  };
  for (const Row& row :
       {Row{"a.jpg", true, true, false}, Row{"folder", true, false, true}, Row{"dangling", true, false, false},
        Row{"link.jpg", true, true, false}, Row{"missing", false, false, false}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(exists(dir.file(row.name)), row.exists);
    EXPECT_EQ(isFile(dir.file(row.name)), row.file);
    EXPECT_EQ(isDirectory(dir.file(row.name)), row.folder);
  }
}

// A process id that ran and has ended.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::string temporaryName(pid_t pid, const char* rest = "-1f-2a.tmp", const std::string& host = temporaryHostTag()) {
  return ".picsort-" + host + "-" + std::to_string(pid) + rest;
}

// A copy or move killed part way leaves its hidden temporary file behind; the
// next copy or move into that folder removes it, and only such files.
class LeftoverTemporaries : public ::testing::TestWithParam<Op> {};

TEST_P(LeftoverTemporaries, AreRemovedWhenTheFolderIsWrittenNext) {
  TempDir source;
  TempDir target;
  const std::string picture = source.write("IMG_0001.JPG", pictureBytes(1000));
  const pid_t ended = endedProcess();
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::string dead = target.write(temporaryName(ended), pictureBytes(5000));
  const std::string alive = target.write(temporaryName(running), "in use");
  const std::string notOurs = target.write(".picsort-notes.tmp", "user's file");
  // Another machine on a shared folder, and the older names without a machine: not this machine's to judge.
  const std::string otherHost = target.write(temporaryName(ended, "-1f-2a.tmp", "other-host"), "in use there");
  const std::string noHost = target.write(".picsort-" + std::to_string(ended) + "-1f-2a.tmp", "unknown machine");
  const std::string otherUser = target.write(temporaryName(ended, "-2-3.tmp"), "another user's");
  ASSERT_EQ(::chown(otherUser.c_str(), 54321, 54321), 0);

  const FileResult result = run(GetParam(), picture, target.file("IMG_0001.JPG"));
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);

  ASSERT_TRUE(result.ok) << result.reason;
  Names kept{".picsort-notes.tmp",
             temporaryName(ended, "-2-3.tmp"),
             temporaryName(running),
             temporaryName(ended, "-1f-2a.tmp", "other-host"),
             ".picsort-" + std::to_string(ended) + "-1f-2a.tmp",
             "IMG_0001.JPG"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(listFolder(target.path()), kept);
}

// A folder written into before is looked through again once anything else has changed in it.
TEST_P(LeftoverTemporaries, AreRemovedInAFolderWrittenBeforeOnceItChanged) {
  TempDir source;
  TempDir target;
  const std::string first = source.write("IMG_0001.JPG", pictureBytes(1000));
  const std::string second = source.write("IMG_0002.JPG", pictureBytes(1000));
  ASSERT_TRUE(run(GetParam(), first, target.file("IMG_0001.JPG")).ok);
  target.write(temporaryName(endedProcess()), pictureBytes(5000));

  ASSERT_TRUE(run(GetParam(), second, target.file("IMG_0002.JPG")).ok);
  EXPECT_EQ(listFolder(target.path()), (Names{"IMG_0001.JPG", "IMG_0002.JPG"}));
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, LeftoverTemporaries, ::testing::Values(Op::Copy, Op::Move));

}  // namespace
}  // namespace picsort::platform
