// Group copy and move: every member goes, or none stays behind at the target.
// Faults that root cannot bypass: a full file system on another mount, and
// system calls made to fail by strace on the second member.
#include "platform/group_file_ops.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/group_trash.h"
#include "tests/support/fault_support.h"
#include "tests/support/gtest_child.h"
#include "tests/support/temp_dir.h"

namespace picsort::platform {
namespace {

using testing::listFolder;
using testing::mountOrSkip;
using testing::TempDir;
using Names = std::vector<std::string>;

const std::string kRaw(256 * 1024, 'r');  // four times the small file system below
const Names kGroup{"IMG.DNG", "IMG.JPG", "IMG.xmp"};

// A card folder with a JPEG+DNG+XMP group and an empty target folder.
struct Card {
  TempDir dir;
  std::string card = dir.file("card");
  std::string dest = dir.file("dest");

  Card() {
    dir.write("card/IMG.JPG", "jpeg");
    dir.write("card/IMG.DNG", kRaw);
    dir.write("card/IMG.xmp", "xmp");
    EXPECT_EQ(::mkdir(dest.c_str(), 0755), 0);
  }
  // The members into `folder`, the DNG second.
  std::vector<PathPair> into(const std::string& folder) const {
    return {{card + "/IMG.JPG", folder + "/IMG.JPG"},
            {card + "/IMG.DNG", folder + "/IMG.DNG"},
            {card + "/IMG.xmp", folder + "/IMG.xmp"}};
  }
  // Every member at the card with its own bytes.
  bool wholeAtCard() const {
    return listFolder(card) == kGroup && TempDir::read(card + "/IMG.DNG") == kRaw &&
           TempDir::read(card + "/IMG.JPG") == "jpeg" && TempDir::read(card + "/IMG.xmp") == "xmp";
  }
};

GroupResult run(bool move, const std::vector<PathPair>& members) {
  return move ? moveGroup(members) : copyGroup(members);
}

class GroupOps : public ::testing::TestWithParam<bool> {};

TEST_P(GroupOps, EveryMemberGoes) {
  const bool move = GetParam();
  Card c;
  const GroupResult result = run(move, c.into(c.dest));
  ASSERT_TRUE(result.ok()) << result.outcome.reason;
  EXPECT_EQ(listFolder(c.dest), kGroup);
  EXPECT_EQ(TempDir::read(c.dest + "/IMG.DNG"), kRaw);
  EXPECT_EQ(listFolder(c.card), move ? Names{} : kGroup);
}

TEST_P(GroupOps, AClashOfOneMemberIsAClashOfTheGroup) {
  const bool move = GetParam();
  Card c;
  c.dir.write("dest/IMG.DNG", "another raw");
  const GroupResult result = run(move, c.into(c.dest));
  EXPECT_EQ(result.outcome.error, EEXIST) << result.outcome.reason;
  EXPECT_EQ(result.failedPath, c.dest + "/IMG.DNG");
  EXPECT_EQ(listFolder(c.dest), Names{"IMG.DNG"});
  EXPECT_EQ(TempDir::read(c.dest + "/IMG.DNG"), "another raw");
  EXPECT_TRUE(c.wholeAtCard());
}

TEST_P(GroupOps, TwoMembersWithOneTargetAreRefused) {
  const bool move = GetParam();
  Card c;
  std::vector<PathPair> members = c.into(c.dest);
  members[2].target = members[0].target;
  EXPECT_EQ(run(move, members).outcome.error, EINVAL);
  EXPECT_EQ(listFolder(c.dest), Names{});
  EXPECT_TRUE(c.wholeAtCard());
}

TEST_P(GroupOps, AFailedMemberPutsTheOthersBack) {
  const bool move = GetParam();
  Card c;
  ASSERT_EQ(::unlink((c.card + "/IMG.DNG").c_str()), 0);
  const GroupResult result = run(move, c.into(c.dest));
  EXPECT_EQ(result.outcome.error, ENOENT) << result.outcome.reason;
  EXPECT_EQ(result.failedPath, c.card + "/IMG.DNG");
  EXPECT_TRUE(result.restored);
  EXPECT_EQ(listFolder(c.dest), Names{});
  EXPECT_EQ(listFolder(c.card), (Names{"IMG.JPG", "IMG.xmp"}));
}

TEST(GroupRename, AMemberWhoseNameStaysIsNoClash) {
  Card c;
  // The picture alone gets a new extension; its companions keep their names.
  const GroupResult renamed = moveGroup({{c.card + "/IMG.JPG", c.card + "/IMG.jpeg"},
                                         {c.card + "/IMG.DNG", c.card + "/IMG.DNG"},
                                         {c.card + "/IMG.xmp", c.card + "/IMG.xmp"}});
  ASSERT_TRUE(renamed.ok()) << renamed.outcome.reason;
  EXPECT_EQ(listFolder(c.card), (Names{"IMG.DNG", "IMG.jpeg", "IMG.xmp"}));
}

TEST(GroupRemove, StopsAtTheFirstFailureAndSaysSomeAreGone) {
  Card c;
  const GroupResult all = removeGroup({c.card + "/IMG.JPG", c.card + "/IMG.DNG"});
  EXPECT_TRUE(all.ok());
  EXPECT_EQ(listFolder(c.card), Names{"IMG.xmp"});

  const GroupResult partly = removeGroup({c.card + "/IMG.xmp", c.card + "/IMG.DNG"});
  EXPECT_EQ(partly.outcome.error, ENOENT);
  EXPECT_EQ(partly.failedPath, c.card + "/IMG.DNG");
  EXPECT_FALSE(partly.restored);

  const GroupResult none = removeGroup({c.card + "/IMG.DNG"});
  EXPECT_EQ(none.outcome.error, ENOENT);
  EXPECT_TRUE(none.restored);
}

TEST(GroupTrash, AMemberTheTrashRefusesBringsTheOthersBackOutOfIt) {
  Card c;
  const std::string trash = c.dir.file("Trash");
  c.dir.write("Trash/info/keep", "");
  ASSERT_EQ(::mkdir((trash + "/files").c_str(), 0700), 0);
  // A trash as the desktop keeps it: the file in files/, its record in info/.
  const TrashFile intoTrash = [&](const std::string& path, std::string& trashedAt) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    trashedAt = trash + "/files/" + name;
    FileResult moved = moveNoReplace(path, trashedAt);
    if (moved) c.dir.write("Trash/info/" + name + ".trashinfo", "[Trash Info]");
    return moved;
  };
  ASSERT_EQ(::unlink((c.card + "/IMG.DNG").c_str()), 0);
  const GroupResult refused =
      moveGroupToTrash({c.card + "/IMG.JPG", c.card + "/IMG.xmp", c.card + "/IMG.DNG"}, intoTrash);
  EXPECT_EQ(refused.outcome.error, ENOENT);
  EXPECT_EQ(refused.failedPath, c.card + "/IMG.DNG");
  EXPECT_TRUE(refused.restored);
  EXPECT_EQ(listFolder(c.card), (Names{"IMG.JPG", "IMG.xmp"}));
  EXPECT_EQ(listFolder(trash + "/files"), Names{});
  EXPECT_EQ(listFolder(trash + "/info"), Names{"keep"});

  EXPECT_TRUE(moveGroupToTrash({c.card + "/IMG.JPG", c.card + "/IMG.xmp"}, intoTrash).ok());
  EXPECT_EQ(listFolder(c.card), Names{});
  EXPECT_EQ(listFolder(trash + "/files"), (Names{"IMG.JPG", "IMG.xmp"}));
}

TEST_P(GroupOps, FullDiskOnTheSecondMemberLeavesTheGroupWholeAtItsSource) {
  const bool move = GetParam();
  Card c;
  ASSERT_EQ(::mkdir(c.dir.file("small").c_str(), 0755), 0);
  IN_CHILD(true, [&] {
    // Another file system: a move copies across it, and the DNG does not fit.
    mountOrSkip(testing::mountTmpfs(c.dir.file("small"), "64k"), "mount tmpfs");
    const GroupResult result = run(move, c.into(c.dir.file("small")));
    EXPECT_EQ(result.outcome.error, ENOSPC) << result.outcome.reason;
    EXPECT_EQ(result.failedPath, c.card + "/IMG.DNG");
    EXPECT_TRUE(result.restored);
    EXPECT_EQ(listFolder(c.dir.file("small")), Names{});
    EXPECT_TRUE(c.wholeAtCard());
  });
}

// A group operation run by the probe program under strace.
struct Traced {
  bool ok = false;
  int error = -1;
  bool restored = false;
  std::string failedPath;
};

Traced runTraced(const std::vector<std::string>& injections, bool move, const std::vector<PathPair>& members,
                 const std::function<void()>& whileRunning = {}) {
  std::vector<std::string> command{GROUP_OPS_PROBE, move ? "move" : "copy"};
  for (const PathPair& member : members) command.insert(command.end(), {member.source, member.target});
  const testing::CommandResult run = testing::runCommand(testing::underStrace(injections, command), whileRunning);
  Traced traced;
  std::istringstream line(run.output);
  int ok = 0;
  int restored = 0;
  line >> ok >> traced.error >> restored >> traced.failedPath;
  traced.ok = ok == 1 && run.exitCode == 0;
  traced.restored = restored == 1;
  return traced;
}

TEST_P(GroupOps, InjectedFailureOnTheSecondMemberLeavesTheGroupWholeAtItsSource) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot trace or inject faults here";
  const bool move = GetParam();
  Card c;
  // Each member is published (copy) or moved by one renameat2; the second one fails.
  const Traced result = runTraced({"renameat2:error=EIO:when=2"}, move, c.into(c.dest));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, EIO);
  EXPECT_EQ(result.failedPath, c.card + "/IMG.DNG");
  EXPECT_TRUE(result.restored);
  EXPECT_EQ(listFolder(c.dest), Names{});
  EXPECT_TRUE(c.wholeAtCard());
}

TEST(GroupFaults, AMemberNameTakenAfterTheCheckIsNotOverwrittenAndTheGroupStaysWhole) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot trace or inject faults here";
  Card c;
  const std::string taken = c.dest + "/IMG.DNG";
  bool planted = false;
  // The second member's publish is held for two seconds; meanwhile, once its
  // complete hidden copy is there, another program takes its name.
  const Traced result = runTraced({"renameat2:delay_enter=2000000:when=2"}, false, c.into(c.dest), [&] {
    for (int i = 0; i < 1000 && !planted; ++i) {
      for (const std::string& name : listFolder(c.dest)) {
        struct stat st {};
        if (name.front() == '.' && ::stat((c.dest + "/" + name).c_str(), &st) == 0 &&
            st.st_size == static_cast<off_t>(kRaw.size())) {
          const int fd = ::open(taken.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
          planted = fd >= 0 && ::write(fd, "newcomer", 8) == 8;
          if (fd >= 0) ::close(fd);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  ASSERT_TRUE(planted) << "the hidden copy never appeared";
  EXPECT_EQ(result.error, EEXIST);
  EXPECT_TRUE(result.restored);
  EXPECT_EQ(listFolder(c.dest), Names{"IMG.DNG"});
  EXPECT_EQ(TempDir::read(taken), "newcomer");
  EXPECT_TRUE(c.wholeAtCard());
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, GroupOps, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Move" : "Copy"; });

}  // namespace
}  // namespace picsort::platform
