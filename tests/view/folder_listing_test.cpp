// What the file list and the folder list show.
#include "listing/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "listing/name_rules.h"
#include "listing/picture_kind.h"
#include "tests/support/temp_dir.h"

namespace picsort::listing {
namespace {

TEST(MaskTest, MatchesWithoutRegardToCase) {
  struct Case {
    const char* name;
    bool matches;
  };
  for (const Case& c : {Case{"IMG_0001.JPG", true}, Case{"a.jpeg", true}, Case{"b.Png", true}, Case{"c.gif", true},
                        Case{"d.bmp", true}, Case{"g.JFIF", true}, Case{"h.jpe", true}, Case{"DSCF0001.MPO", true},
                        Case{"e.tif", false}, Case{"jpg", false}, Case{"f.jpg.txt", false}, Case{".jpg", true}}) {
    EXPECT_EQ(listing::matchesMask(c.name, listing::kPictureMask), c.matches) << c.name;
  }
  EXPECT_FALSE(listing::matchesMask("a.png", "*.bmp;*.jpg;*.jpeg"));
  EXPECT_TRUE(listing::matchesMask("a.JPG", "*.bmp;*.jpg;*.jpeg"));
  EXPECT_TRUE(listing::matchesMask("x1y", "x?y"));
}

TEST(ListFilesTest, SortedByNameWithoutDotFilesOrFolders) {
  picsort::testing::TempDir dir;
  for (const char* name : {"b.jpg", "A.JPG", "c.txt", ".hidden.jpg", "a2.png"}) dir.write(name, "x");
  mkdir(dir.file("folder.jpg").c_str(), 0700);
  const std::vector<std::string> names = listing::listFiles(dir.path(), listing::kPictureMask);
  EXPECT_EQ(names, (std::vector<std::string>{"A.JPG", "a2.png", "b.jpg"}));
  EXPECT_EQ(listing::listSubfolders(dir.path()), (std::vector<std::string>{"folder.jpg"}));
  EXPECT_TRUE(listing::listFiles(dir.file("missing"), listing::kPictureMask).empty());
}

// Links count as what they point to; pipes, sockets and broken links are never listed.
TEST(ListFilesTest, LinksCountAsWhatTheyPointTo) {
  picsort::testing::TempDir dir;
  dir.write("real.jpg", "x");
  mkdir(dir.file("album").c_str(), 0700);
  ASSERT_EQ(symlink(dir.file("real.jpg").c_str(), dir.file("link.jpg").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("album").c_str(), dir.file("albumlink").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("gone.jpg").c_str(), dir.file("broken.jpg").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("pipe.jpg").c_str(), 0600), 0);
  EXPECT_EQ(listing::listFiles(dir.path(), listing::kPictureMask), (std::vector<std::string>{"link.jpg", "real.jpg"}));
  EXPECT_EQ(listing::listSubfolders(dir.path()), (std::vector<std::string>{"album", "albumlink"}));
}

// Names from an old Windows disk are Shift-JIS bytes; shown decoded, never lost.
TEST(DisplayNameTest, Utf8ThenCp932ThenReplacement) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  for (const Case& c : {Case{"IMG_0001.JPG", "IMG_0001.JPG"}, Case{"写真.jpg", "写真.jpg"},
                        Case{"\x8E\xCA\x90\x5E.jpg", "写真.jpg"}, Case{"\xB6\xD2\xD7.jpg", "ｶﾒﾗ.jpg"},
                        Case{"\x82\xA0\xFF.jpg", "\uFFFD\uFFFD\uFFFD.jpg"}, Case{"\x81.jpg", "\uFFFD.jpg"}}) {
    EXPECT_EQ(listing::displayName(c.bytes), c.shown) << c.bytes;
  }
}

TEST(PathTest, AncestorsJoinAndParent) {
  EXPECT_EQ(listing::ancestors("/a/b"), (std::vector<std::string>{"/", "/a", "/a/b"}));
  EXPECT_EQ(listing::ancestors("/"), (std::vector<std::string>{"/"}));
  EXPECT_EQ(listing::joinPath("/", "x"), "/x");
  EXPECT_EQ(listing::joinPath("/a", "x"), "/a/x");
  EXPECT_EQ(listing::joinPath("/a/", "x"), "/a/x");
  EXPECT_EQ(listing::parentFolder("/a/b"), "/a");
  EXPECT_EQ(listing::parentFolder("/a"), "/");
}

TEST(PictureKindTest, ByExtensionInAnyCase) {
  EXPECT_EQ(listing::pictureKind("/x/A.PNG"), PictureKind::Plugin);
  EXPECT_EQ(listing::pictureKind("/x/a.gif"), PictureKind::Plugin);
  EXPECT_EQ(listing::pictureKind("/x/a.JPEG"), PictureKind::Jpeg);
  EXPECT_EQ(listing::pictureKind("/x/a.Bmp"), PictureKind::Bitmap);
  for (const char* jpeg : {"/x/a.jfif", "/x/a.JPE", "/x/DSCF0001.MPO"}) {
    EXPECT_EQ(listing::pictureKind(jpeg), PictureKind::Jpeg) << jpeg;
  }
  EXPECT_EQ(listing::pictureKind("/x.png/noext"), PictureKind::Other);
  EXPECT_EQ(extensionOf("/x.png/noext"), "");
}

}  // namespace
}  // namespace picsort::listing
