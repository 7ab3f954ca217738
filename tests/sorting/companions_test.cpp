// Companion groups without a window: the file list's entries and labels, the
// members' new names, the undo record of a group and its undo on disk.
#include "listing/companions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "session/undo_stack.h"
#include "sorting/group_retry.h"
#include "sorting/group_undo.h"
#include "tests/support/fault_support.h"
#include "tests/support/temp_dir.h"

namespace ps = picsort::sorting;
namespace pl = picsort::listing;
using picsort::platform::PathPair;
using picsort::testing::listFolder;
using picsort::testing::TempDir;
using Names = std::vector<std::string>;

namespace {

// The file list's mask with the plug-in extensions of a camera card.
const std::string kFullMask = "*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.heic;*.tif;*.dng;*.cr2;*.nef";

struct EntriesCase {
  const char* name;
  Names names;  // in list order
  bool grouping;
  Names labels;                      // what the list shows
  Names shown;                       // the member each entry opens
  std::string listMask = kFullMask;  // the list's mask, narrowed after a rename
};

void PrintTo(const EntriesCase& c, std::ostream* out) { *out << c.name; }

class GroupedEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(GroupedEntries, OneEntryPerGroupLedByTheJpeg) {
  const EntriesCase& c = GetParam();
  Names labels;
  Names shown;
  for (const pl::ListEntry& entry : pl::groupEntries(c.names, c.listMask, kFullMask, c.grouping)) {
    labels.push_back(entry.label);
    shown.push_back(entry.name);
  }
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    All, GroupedEntries,
    ::testing::Values(EntriesCase{"RawJpegAndSidecar",
                                  {"IMG_0035.DNG", "IMG_0035.JPG", "IMG_0035.xmp", "IMG_0036.JPG"},
                                  true,
                                  {"IMG_0035.JPG (+DNG,XMP)", "IMG_0036.JPG"},
                                  {"IMG_0035.JPG", "IMG_0036.JPG"}},
                      EntriesCase{"LetterCaseOfTheBaseIgnored",
                                  {"img_0035.cr2", "IMG_0035.JPG"},
                                  true,
                                  {"IMG_0035.JPG (+CR2)"},
                                  {"IMG_0035.JPG"}},
                      EntriesCase{"RawAloneLeadsItsSidecar", {"a.NEF", "a.xmp"}, true, {"a.NEF (+XMP)"}, {"a.NEF"}},
                      EntriesCase{
                          "SidecarWithoutPictureIsNoEntry", {"a.jpg", "b.xmp", "c.txt"}, true, {"a.jpg"}, {"a.jpg"}},
                      EntriesCase{"OtherFilesAreNoCompanions", {"a.jpg", "a.mov", "a.thm"}, true, {"a.jpg"}, {"a.jpg"}},
                      EntriesCase{"SameExtensionTwiceStandsAlone",
                                  {"IMG.DNG", "IMG.jpg", "img.JPG"},
                                  true,
                                  {"IMG.jpg (+DNG)", "img.JPG"},
                                  {"IMG.jpg", "img.JPG"}},
                      EntriesCase{"BaseIsBeforeTheLastDot",
                                  {"a.b.jpg", "a.dng", "a.b.dng"},
                                  true,
                                  {"a.b.jpg (+DNG)", "a.dng"},
                                  {"a.b.jpg", "a.dng"}},
                      EntriesCase{"GroupingOff",
                                  {"IMG_0035.DNG", "IMG_0035.JPG", "IMG_0035.xmp"},
                                  false,
                                  {"IMG_0035.DNG", "IMG_0035.JPG"},
                                  {"IMG_0035.DNG", "IMG_0035.JPG"}},
                      EntriesCase{"NarrowedMaskKeepsTheCompanions",
                                  {"IMG.DNG", "IMG.JPG", "IMG.xmp"},
                                  true,
                                  {"IMG.JPG (+DNG,XMP)"},
                                  {"IMG.JPG"},
                                  "*.bmp;*.jpg;*.jpeg"},
                      EntriesCase{"MaskOfOneNameShowsThatMember",
                                  {"IMG.DNG", "IMG.JPG", "IMG.xmp"},
                                  true,
                                  {"IMG.DNG (+JPG,XMP)"},
                                  {"IMG.DNG"},
                                  "IMG.DNG"},
                      EntriesCase{"GroupTheMaskDoesNotShow", {"IMG.DNG", "IMG.JPG"}, true, {}, {}, "*.png"},
                      EntriesCase{"NamesThatAreNotUtf8",
                                  {"\xff\xfe.JPG", "\xff\xfe.dng", "\xff\xfe.DNG"},
                                  true,
                                  {"\xff\xfe.JPG (+DNG)", "\xff\xfe.DNG"},
                                  {"\xff\xfe.JPG", "\xff\xfe.DNG"}}),
    [](const ::testing::TestParamInfo<EntriesCase>& info) { return std::string(info.param.name); });

TEST(Companions, ReadFromTheFolderOfThePicture) {
  TempDir dir;
  for (const char* name : {"IMG_0035.DNG", "IMG_0035.JPG", "img_0035.xmp", "IMG_0036.JPG", ".IMG_0035.tif"}) {
    dir.write(name, name);
  }
  const std::string jpeg = dir.file("IMG_0035.JPG");
  EXPECT_EQ(pl::companionPaths(jpeg, kFullMask, true), (Names{dir.file("IMG_0035.DNG"), dir.file("img_0035.xmp")}));
  // The RAW opened on its own still has its JPEG and sidecar as companions.
  EXPECT_EQ(pl::companionPaths(dir.file("IMG_0035.DNG"), kFullMask, true),
            (Names{dir.file("IMG_0035.JPG"), dir.file("img_0035.xmp")}));
  EXPECT_TRUE(pl::companionPaths(dir.file("IMG_0036.JPG"), kFullMask, true).empty());
  EXPECT_TRUE(pl::companionPaths(jpeg, kFullMask, false).empty());

  const std::vector<pl::ListEntry> entries = pl::listGroupedFiles(dir.path(), kFullMask, kFullMask, true);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].label, "IMG_0035.JPG (+DNG,XMP)");
}

TEST(Companions, AreTheGroupTheListShows) {
  TempDir dir;
  for (const char* name : {"IMG.DNG", "IMG.jpg", "img.JPG", "notes.txt"}) dir.write(name, name);
  // The list shows "IMG.jpg (+DNG)" and "img.JPG": the later JPEG has no companions.
  EXPECT_EQ(pl::companionPaths(dir.file("IMG.jpg"), kFullMask, true), Names{dir.file("IMG.DNG")});
  EXPECT_TRUE(pl::companionPaths(dir.file("img.JPG"), kFullMask, true).empty());
  // A file that only a narrowed mask lists still has its group.
  dir.write("notes.jpg", "");
  EXPECT_EQ(pl::companionPaths(dir.file("notes.txt"), kFullMask, true), Names{dir.file("notes.jpg")});
}

TEST(Companions, MembersTakeTheNewBaseAndKeepTheirExtension) {
  const std::vector<PathPair> members = pl::groupMembers("/card/IMG_0035.JPG", "/sorted/コピー_holiday.jpg",
                                                         {"/card/IMG_0035.DNG", "/card/img_0035.xmp"});
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].target, "/sorted/コピー_holiday.jpg");
  EXPECT_EQ(members[1].source, "/card/IMG_0035.DNG");
  EXPECT_EQ(members[1].target, "/sorted/コピー_holiday.DNG");
  EXPECT_EQ(members[2].target, "/sorted/コピー_holiday.xmp");
  // A new name without an extension is the base itself.
  EXPECT_EQ(pl::groupMembers("/c/a.jpg", "/c/plain", {"/c/a.dng"})[1].target, "/c/plain.dng");
}

TEST(GroupRetry, AClashOfTheRawAloneRenamesTheWholeGroup) {
  TempDir dir;
  for (const char* name : {"card/IMG.JPG", "card/IMG.DNG", "card/IMG.xmp", "dest/IMG.DNG"}) dir.write(name, name);
  const std::string source = dir.file("card/IMG.JPG");
  const std::vector<std::string> companions{dir.file("card/IMG.DNG"), dir.file("card/IMG.xmp")};
  EXPECT_TRUE(ps::groupNameTaken(source, companions, dir.file("dest/IMG.JPG")));
  EXPECT_FALSE(ps::groupNameTaken(source, companions, dir.file("dest/other.jpg")));

  std::string name = "IMG.JPG";
  const ps::GroupRetryOutcome moved = ps::copyOrMoveGroup(true, source, companions, dir.file("dest/"), name);
  ASSERT_TRUE(moved.ok()) << moved.last.outcome.reason;
  EXPECT_EQ(moved.retry.attempts, 2);
  EXPECT_EQ(name, "コピー_IMG.JPG");
  EXPECT_EQ(listFolder(dir.file("dest")), (Names{"IMG.DNG", "コピー_IMG.DNG", "コピー_IMG.JPG", "コピー_IMG.xmp"}));
  EXPECT_EQ(TempDir::read(dir.file("dest/IMG.DNG")), "dest/IMG.DNG");
  EXPECT_EQ(listFolder(dir.file("card")), Names{});
}

TEST(GroupRetry, AFailureOtherThanAClashStopsAtOnce) {
  TempDir dir;
  dir.write("card/IMG.JPG", "jpeg");
  dir.write("dest/keep", "");
  std::string name = "IMG.JPG";
  const ps::GroupRetryOutcome copied =
      ps::copyOrMoveGroup(false, dir.file("card/IMG.JPG"), {dir.file("card/IMG.DNG")}, dir.file("dest/"), name);
  EXPECT_FALSE(copied.ok());
  EXPECT_EQ(copied.retry.attempts, 1);
  EXPECT_EQ(copied.last.outcome.error, ENOENT);
  EXPECT_EQ(copied.last.failedPath, dir.file("card/IMG.DNG"));
  EXPECT_EQ(listFolder(dir.file("dest")), Names{"keep"});
}

TEST(GroupUndoRecord, KeepsTheCompanionsNames) {
  picsort::session::UndoStack stack;
  stack.push(picsort::session::CopyRecord{{"/c/a.jpg", "/t/a.jpg", {}}});
  const std::vector<std::string> companions = ps::companionNames({"/c/IMG.DNG", "/c/img.xmp"});
  EXPECT_EQ(companions, (Names{"IMG.DNG", "img.xmp"}));
  stack.push(picsort::session::MoveRecord{{"/c/IMG.JPG", "/t/x.jpg", companions}});
  EXPECT_EQ(stack.size(), 2u);

  const auto group = stack.pop();
  ASSERT_TRUE(group);
  EXPECT_TRUE(picsort::session::isMove(*group));
  EXPECT_EQ(picsort::session::transferOf(*group).companions, companions);
  const std::vector<PathPair> members = ps::recordMembers(picsort::session::transferOf(*group));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[1].source, "/c/IMG.DNG");
  EXPECT_EQ(members[1].target, "/t/x.DNG");
  EXPECT_EQ(members[2].source, "/c/img.xmp");
  EXPECT_EQ(members[2].target, "/t/x.xmp");

  const auto single = stack.pop();
  ASSERT_TRUE(single);
  EXPECT_FALSE(picsort::session::isMove(*single));
  EXPECT_TRUE(picsort::session::transferOf(*single).companions.empty());
  EXPECT_EQ(ps::recordMembers(picsort::session::transferOf(*single)).size(), 1u);
  EXPECT_FALSE(stack.pop());
}

// A card folder with a JPEG+DNG+XMP group, sorted into `sorted` under the name "x".
struct SortedGroup {
  TempDir dir;
  std::string card = dir.file("card");
  std::string sorted = dir.file("sorted");
  picsort::session::UndoRecord record;

  explicit SortedGroup(bool move) {
    for (const char* name : {"IMG.JPG", "IMG.DNG", "IMG.xmp"}) dir.write(std::string("card/") + name, name);
    dir.write("sorted/keep", "");
    const std::vector<std::string> companions{card + "/IMG.DNG", card + "/IMG.xmp"};
    const picsort::session::FileTransfer transfer{card + "/IMG.JPG", sorted + "/x.JPG", ps::companionNames(companions)};
    if (move) {
      record = picsort::session::MoveRecord{transfer};
    } else {
      record = picsort::session::CopyRecord{transfer};
    }
    const auto members = pl::groupMembers(transfer.source, transfer.target, companions);
    EXPECT_TRUE(move ? picsort::platform::moveGroup(members).ok() : picsort::platform::copyGroup(members).ok());
  }
};

TEST(GroupUndo, MoveComesBackWhole) {
  SortedGroup group(true);
  EXPECT_EQ(listFolder(group.sorted), (Names{"keep", "x.DNG", "x.JPG", "x.xmp"}));
  EXPECT_EQ(ps::undoRecord(group.record).outcome, ps::UndoOutcome::Done);
  EXPECT_EQ(listFolder(group.card), (Names{"IMG.DNG", "IMG.JPG", "IMG.xmp"}));
  EXPECT_EQ(TempDir::read(group.card + "/IMG.DNG"), "IMG.DNG");
  EXPECT_EQ(listFolder(group.sorted), Names{"keep"});
}

TEST(GroupUndo, MoveBackBlockedByANewcomerLeavesTheGroupAtItsTarget) {
  SortedGroup group(true);
  group.dir.write("card/IMG.xmp", "newcomer");
  const ps::UndoResult result = ps::undoRecord(group.record);
  EXPECT_EQ(result.outcome, ps::UndoOutcome::MoveBackFailed);
  EXPECT_EQ(result.files.outcome.error, EEXIST);
  EXPECT_EQ(listFolder(group.card), Names{"IMG.xmp"});
  EXPECT_EQ(TempDir::read(group.card + "/IMG.xmp"), "newcomer");
  EXPECT_EQ(listFolder(group.sorted), (Names{"keep", "x.DNG", "x.JPG", "x.xmp"}));
}

TEST(GroupUndo, CopyIsDeletedOnlyWhileEveryOriginalMatches) {
  SortedGroup group(false);
  group.dir.write("card/IMG.DNG", "edited since");
  EXPECT_EQ(ps::undoRecord(group.record).outcome, ps::UndoOutcome::OriginalChanged);
  EXPECT_EQ(listFolder(group.sorted), (Names{"keep", "x.DNG", "x.JPG", "x.xmp"}));

  group.dir.write("card/IMG.DNG", "IMG.DNG");
  EXPECT_EQ(ps::undoRecord(group.record).outcome, ps::UndoOutcome::Done);
  EXPECT_EQ(listFolder(group.sorted), Names{"keep"});
  EXPECT_EQ(listFolder(group.card), (Names{"IMG.DNG", "IMG.JPG", "IMG.xmp"}));
}

TEST(GroupUndo, ACompanionGoneSinceIsLeftOutAndThePictureGoneStopsAll) {
  SortedGroup group(true);
  ASSERT_TRUE(picsort::platform::removeFile(group.sorted + "/x.xmp").ok);
  EXPECT_EQ(ps::undoRecord(group.record).outcome, ps::UndoOutcome::Done);
  EXPECT_EQ(listFolder(group.card), (Names{"IMG.DNG", "IMG.JPG"}));

  SortedGroup gone(true);
  ASSERT_TRUE(picsort::platform::removeFile(gone.sorted + "/x.JPG").ok);
  EXPECT_EQ(ps::undoRecord(gone.record).outcome, ps::UndoOutcome::TargetMissing);
  EXPECT_EQ(listFolder(gone.sorted), (Names{"keep", "x.DNG", "x.xmp"}));
}

}  // namespace
