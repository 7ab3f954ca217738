// The group journal's repair in the cases a kill test does not reach: a name
// taken meanwhile is never overwritten, a running process's record is not
// touched, a record cut before it was complete touches nothing, and the
// temporaries a kill left in the folders of the last run are removed at the
// next start (this machine's of ended processes only).
#include "platform/group_journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/temporary_names.h"
#include "tests/support/fault_support.h"
#include "tests/support/temp_dir.h"

namespace picsort::platform {
namespace {

using testing::listFolder;
using testing::TempDir;
using Names = std::vector<std::string>;

pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A card, a destination and the journal folder, the journal in use while the object lives.
struct Desk {
  TempDir dir;
  std::string card = dir.file("card");
  std::string dest = dir.file("dest");
  std::string journal = dir.file("journal");

  Desk() {
    ::mkdir(card.c_str(), 0755);
    ::mkdir(dest.c_str(), 0755);
    setGroupJournalFolder(journal);
  }
  ~Desk() { setGroupJournalFolder({}); }

  // The record a run of `pid` left of a move of IMG.JPG and IMG.xmp from the card, its first member done.
  std::string leaveRecord(pid_t pid, bool complete) const {
    std::string text = "PICSORT group journal 1\nmove\n";
    for (const char* name : {"IMG.JPG", "IMG.xmp"}) {
      text += "member " + card + "/" + name + " " + dest + "/" + name + "\n";
    }
    if (complete) text += "ready\ndone 0\n";
    return dir.write("journal/" + temporaryHostTag() + "-" + std::to_string(pid) + "-0.journal", text);
  }
};

// The picture's old name is taken since the kill: the group is finished at
// the destination instead; when the destination's name is taken too, nothing
// moves, the user is told and the record stays.
TEST(GroupJournal, ARepairNeverReplacesAFileThatTookAMembersName) {
  for (const bool targetTaken : {false, true}) {
    SCOPED_TRACE(targetTaken ? "both names taken" : "the old name taken");
    Desk d;
    const std::string record = d.leaveRecord(endedProcess(), true);
    d.dir.write("dest/IMG.JPG", "moved picture");
    d.dir.write("card/IMG.xmp", "sidecar");
    d.dir.write("card/IMG.JPG", "another picture put there since");
    if (targetTaken) d.dir.write("dest/IMG.xmp", "another sidecar put there since");

    const std::vector<GroupRepair> repairs = repairGroupJournals();

    ASSERT_EQ(repairs.size(), 1U);
    EXPECT_EQ(repairs[0].whole, !targetTaken);
    EXPECT_EQ(TempDir::read(d.card + "/IMG.JPG"), "another picture put there since");
    EXPECT_EQ(TempDir::read(d.dest + "/IMG.JPG"), "moved picture");
    EXPECT_EQ(TempDir::read(d.dest + "/IMG.xmp"), targetTaken ? "another sidecar put there since" : "sidecar");
    EXPECT_EQ(exists(d.card + "/IMG.xmp"), targetTaken);
    EXPECT_EQ(exists(record), targetTaken) << "kept only for a later repair";
  }
}

TEST(GroupJournal, ARunningProcesssRecordAndARecordCutBeforeItWasCompleteAreLeftAsTheyAre) {
  Desk d;
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  d.dir.write("dest/IMG.JPG", "moved picture");
  d.dir.write("card/IMG.xmp", "sidecar");
  const std::string live = d.leaveRecord(running, true);
  EXPECT_TRUE(repairGroupJournals().empty());
  EXPECT_TRUE(exists(live));
  EXPECT_EQ(listFolder(d.dest), Names{"IMG.JPG"});
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  ::unlink(live.c_str());

  const std::string cut = d.leaveRecord(endedProcess(), false);
  EXPECT_TRUE(repairGroupJournals().empty());
  EXPECT_FALSE(exists(cut));
  EXPECT_EQ(listFolder(d.dest), Names{"IMG.JPG"});
  EXPECT_EQ(listFolder(d.card), Names{"IMG.xmp"});
}

// A record this process kept (its own rollback failed) is repaired by its
// next listing, names with spaces, '%' and a line break included.
TEST(GroupJournal, AKeptRecordOfThisProcessIsRepairedWithNamesOfAnyBytes) {
  Desk d;
  const std::string picture = "a b%41.JPG";
  const std::string sidecar = "a b%41\n.xmp";
  d.dir.write("dest/" + picture, "moved picture");
  d.dir.write("card/" + sidecar, "sidecar");
  {
    GroupJournal journal(GroupOperation::Move, {{d.card + "/" + picture, d.dest + "/" + picture},
                                                {d.card + "/" + sidecar, d.dest + "/" + sidecar}});
    journal.stepDone(0);
    journal.keepForRepair();
  }
  ASSERT_EQ(listFolder(d.journal).size(), 1U);

  const std::vector<GroupRepair> repairs = repairGroupJournals(d.card + "/");

  ASSERT_EQ(repairs.size(), 1U);
  EXPECT_TRUE(repairs[0].whole);
  EXPECT_TRUE(repairs[0].changed);
  EXPECT_EQ(repairs[0].picture, d.card + "/" + picture);
  EXPECT_EQ(listFolder(d.card), (Names{sidecar, picture}));
  EXPECT_EQ(TempDir::read(d.card + "/" + picture), "moved picture");
  EXPECT_EQ(listFolder(d.dest), Names{});
  EXPECT_EQ(listFolder(d.journal), Names{});
}

TEST(GroupJournal, TheNextStartRemovesTheLeftoversOfTheFoldersTheLastRunCopiedInto) {
  Desk d;
  ASSERT_TRUE(copyNoReplace(d.dir.write("card/IMG.JPG", "picture"), d.dest + "/IMG.JPG").ok);
  const pid_t ended = endedProcess();
  const std::string tail = std::string("-").append(std::to_string(ended)) + "-1f-2a.tmp";
  d.dir.write("dest/.picsort-" + temporaryHostTag() + tail, "a killed copy");
  d.dir.write("dest/.picsort-other-host" + tail, "another machine's copy");
  d.dir.write("card/.picsort-" + temporaryHostTag() + tail, "not a folder the run wrote into");

  // The next run.
  setGroupJournalFolder(d.journal);
  removeLeftoversOfLastRun();

  EXPECT_EQ(listFolder(d.dest), (Names{".picsort-other-host" + tail, "IMG.JPG"}));
  EXPECT_EQ(listFolder(d.card), (Names{".picsort-" + temporaryHostTag() + tail, "IMG.JPG"}));
  EXPECT_EQ(listFolder(d.journal), Names{}) << "the folders are forgotten once looked at";
}

}  // namespace
}  // namespace picsort::platform
