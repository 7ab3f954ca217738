// The file list's contents kept in step with the program's own changes: after
// each change they equal a fresh read of the folder, and the edit touches only
// the entries of the groups that changed.
#include "listing/file_list_contents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "listing/folder_listing.h"
#include "tests/support/temp_dir.h"

namespace picsort::listing {
namespace {

using listing::ListEntry;

constexpr const char* kMask = "*.bmp;*.jpg;*.jpeg;*.dng;*.png";
constexpr const char* kNarrowMask = "*.bmp;*.jpg;*.jpeg";

std::vector<std::string> labels(const std::vector<ListEntry>& entries) {
  std::vector<std::string> out;
  for (const ListEntry& entry : entries) out.push_back(entry.label);
  return out;
}

std::vector<std::string> paths(const picsort::testing::TempDir& dir, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) out.push_back(dir.file(name));
  return out;
}

// The entries before, with the edit carried out as the list widget carries it out.
std::vector<ListEntry> edited(std::vector<ListEntry> entries, const ListEdit& edit) {
  for (const int row : edit.removedRows) entries.erase(entries.begin() + row);
  for (const auto& [row, entry] : edit.inserted) entries.insert(entries.begin() + row, entry);
  return entries;
}

TEST(FileListContentsTest, ChangeEqualsAFreshReadAndTouchesOnlyItsGroups) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> gone;
    std::vector<std::string> added;
    bool grouping;
    std::size_t removedRows;
    std::size_t insertedRows;
  };
  const std::string shiftJis = "\x83\x65\x83\x58\x83\x67.jpg";  // テスト.jpg in Shift-JIS
  const std::vector<Case> cases{
      {"one moved out", {"a.jpg", "b.jpg", "c.jpg"}, {"b.jpg"}, {}, true, 1, 0},
      {"the last one moved out", {"a.jpg", "b.jpg"}, {"b.jpg"}, {}, true, 1, 0},
      {"a whole group moved out",
       {"IMG_1.JPG", "IMG_1.DNG", "IMG_1.xmp", "IMG_2.JPG"},
       {"IMG_1.JPG", "IMG_1.DNG", "IMG_1.xmp"},
       {},
       true,
       1,
       0},
      {"renamed to sort elsewhere", {"a.jpg", "m.jpg", "z.jpg"}, {"a.jpg"}, {"y.jpg"}, true, 1, 1},
      {"a group renamed",
       {"IMG_1.JPG", "IMG_1.DNG", "B.jpg"},
       {"IMG_1.JPG", "IMG_1.DNG"},
       {"Z_1.JPG", "Z_1.DNG"},
       true,
       1,
       1},
      {"a companion came back", {"IMG_1.JPG", "x.jpg"}, {}, {"IMG_1.DNG"}, true, 1, 1},
      // The group then sorts by its RAW, before an entry that sorts between the RAW and the JPEG.
      {"a companion that sorts first came back", {"IMG_1.F.jpg", "IMG_1.JPG"}, {}, {"IMG_1.DNG"}, true, 1, 1},
      {"the JPEG left, its RAW stands alone", {"IMG_1.JPG", "IMG_1.DNG", "k.jpg"}, {"IMG_1.JPG"}, {}, true, 1, 1},
      {"a picture came back between others", {"a.jpg", "c.jpg"}, {}, {"B.JPG"}, true, 0, 1},
      {"not under the mask", {"a.jpg"}, {}, {"notes.txt"}, true, 0, 0},
      {"a dot file", {"a.jpg"}, {}, {".hidden.jpg"}, true, 0, 0},
      {"grouping off", {"a.jpg", "a.dng"}, {}, {"a.png"}, false, 0, 1},
      {"names that differ in case regroup", {"a.JPG", "a.jpg", "a.dng"}, {"a.JPG"}, {}, true, 2, 1},
      {"a Shift-JIS name", {"a.jpg", "z.jpg"}, {}, {shiftJis}, true, 0, 1},
      {"a name the list never held", {"a.jpg"}, {"b.jpg"}, {}, true, 0, 0},
      // Names that begin like the group's base but belong to other groups stay as they are.
      {"a group among names that begin alike",
       {"IMG_1", "IMG_1.a.jpg", "IMG_1.JPG", "IMG_10.JPG", "img_1.dng", "IMG_1-b.jpg"},
       {},
       {"IMG_1.xmp"},
       true,
       1,
       1},
      {"the first of names that begin alike moved out",
       {"IMG_1.JPG", "IMG_10.JPG", "IMG_11.JPG"},
       {"IMG_1.JPG"},
       {},
       true,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picsort::testing::TempDir dir;
    for (const std::string& name : c.before) dir.write(name, "x");
    listing::FileListContents contents;
    contents.read(dir.path(), kMask, kMask, c.grouping);
    const std::vector<ListEntry> before = contents.entries();
    for (const std::string& name : c.gone) unlink(dir.file(name).c_str());
    for (const std::string& name : c.added) dir.write(name, "x");

    const ListEdit edit = contents.change(paths(dir, c.gone), paths(dir, c.added));

    listing::FileListContents fresh;
    fresh.read(dir.path(), kMask, kMask, c.grouping);
    EXPECT_FALSE(edit.reread);
    EXPECT_EQ(labels(contents.entries()), labels(fresh.entries()));
    EXPECT_EQ(labels(edited(before, edit)), labels(fresh.entries()));
    EXPECT_EQ(edit.removedRows.size(), c.removedRows);
    EXPECT_EQ(edit.inserted.size(), c.insertedRows);
  }
}

// Only the program's own changes are taken in: the folder is not read again.
TEST(FileListContentsTest, AChangeDoesNotReadTheFolder) {
  picsort::testing::TempDir dir;
  for (const char* name : {"a.jpg", "b.jpg"}) dir.write(name, "x");
  listing::FileListContents contents;
  contents.read(dir.path(), kMask, kMask, true);
  dir.write("behind.jpg", "x");
  unlink(dir.file("a.jpg").c_str());
  contents.change({dir.file("a.jpg")}, {"/elsewhere/a.jpg"});
  EXPECT_EQ(labels(contents.entries()), std::vector<std::string>{"b.jpg"});
}

// The list's folder named by another path cannot be followed by name: the folder is read again.
TEST(FileListContentsTest, TheFolderByAnotherPathIsReadAgain) {
  picsort::testing::TempDir dir;
  dir.write("a.jpg", "x");
  listing::FileListContents contents;
  contents.read(dir.path(), kMask, kMask, true);
  dir.write("b.jpg", "x");
  const ListEdit edit = contents.change({}, {dir.path() + "/./b.jpg"});
  EXPECT_TRUE(edit.reread);
  EXPECT_EQ(labels(contents.entries()), (std::vector<std::string>{"a.jpg", "b.jpg"}));
}

// A narrower mask is served from the names held; a wider one reads the folder.
TEST(FileListContentsTest, NarrowerMaskFromTheNamesHeldWiderByARead) {
  picsort::testing::TempDir dir;
  for (const char* name : {"a.jpg", "b.png", "c.JPEG", "IMG_1.JPG", "IMG_1.DNG"}) dir.write(name, "x");
  listing::FileListContents contents;
  contents.read(dir.path(), kMask, kMask, true);
  dir.write("behind.jpg", "x");
  contents.setShownMask(kNarrowMask);
  listing::FileListContents fresh;
  unlink(dir.file("behind.jpg").c_str());
  fresh.read(dir.path(), kNarrowMask, kMask, true);
  EXPECT_EQ(labels(contents.entries()), labels(fresh.entries()));

  dir.write("behind.jpg", "x");
  contents.setShownMask(kMask);
  const std::vector<std::string> widened = labels(contents.entries());
  EXPECT_NE(std::find(widened.begin(), widened.end(), "behind.jpg"), widened.end());
}

// The companions from the names held equal those a read of the folder gives,
// until the folder changes behind the list's back: then only a read answers.
TEST(FileListContentsTest, CompanionsFromTheNamesHeldWhileTheFolderIsAsTheListKnowsIt) {
  picsort::testing::TempDir dir;
  for (const char* name : {"IMG_1.JPG", "IMG_1.DNG", "img_1.xmp", "IMG_1.jpg.xmp", "IMG_10.JPG", "IMG_2.JPG",
                           "IMG_2.jpg", "IMG_3.dng", "notes.txt"})
    dir.write(name, "x");
  listing::FileListContents contents;
  contents.read(dir.path(), kMask, kMask, true);
  const auto agrees = [&](const char* name) {
    const std::optional<std::vector<std::string>> held = contents.companionPaths(dir.file(name));
    return held && *held == companionPaths(dir.file(name), kMask, true);
  };
  for (const char* name : {"IMG_1.JPG", "IMG_1.DNG", "IMG_10.JPG", "IMG_2.JPG", "IMG_2.jpg", "IMG_3.dng"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(agrees(name));
  }
  EXPECT_EQ(contents.companionPaths(dir.file("IMG_1.JPG"))->size(), 2u);

  // The program's own change keeps the names held in step with the folder.
  unlink(dir.file("IMG_1.DNG").c_str());
  contents.change({dir.file("IMG_1.DNG")}, {});
  EXPECT_TRUE(agrees("IMG_1.JPG"));

  EXPECT_FALSE(contents.companionPaths(dir.file("notes.txt")));
  EXPECT_FALSE(contents.companionPaths("/elsewhere/IMG_1.JPG"));
  // A sidecar another program wrote since: the names held no longer tell.
  dir.write("IMG_2.xmp", "x");
  EXPECT_FALSE(contents.companionPaths(dir.file("IMG_2.JPG")));
}

}  // namespace
}  // namespace picsort::listing
