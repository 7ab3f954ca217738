// The sorting rules without a window: path parts, extensions, captions, the
// prefix retry, the undo list's capacity and the byte comparison.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/same_contents.h"
#include "sorting/prefix_retry.h"
#include "tests/support/temp_dir.h"

namespace ps = picsort::sorting;
namespace pl = picsort::listing;
using picsort::platform::FileResult;

namespace {

struct PathCase {
  std::string path;
  std::string name;
  std::string folder;
  std::string caption;
};

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitLikeADriveRoot) {
  const PathCase& c = GetParam();
  EXPECT_EQ(pl::fileNamePart(c.path), c.name);
  EXPECT_EQ(picsort::listing::parentFolder(c.path), c.folder);
  EXPECT_EQ(pl::folderCaption(c.path), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathParts,
    ::testing::Values(PathCase{"/photos/cats/IMG_0001.JPG", "IMG_0001.JPG", "/photos/cats", "IMG_0001.JPG"},
                      PathCase{"/photos/cats", "cats", "/photos", "cats"}, PathCase{"/photos", "photos", "/", "photos"},
                      PathCase{"/", "", "/", "/"}, PathCase{"/写真/旅行 2024", "旅行 2024", "/写真", "旅行 2024"},
                      PathCase{"IMG_0001.JPG", "IMG_0001.JPG", "", "IMG_0001.JPG"}));

TEST(NameRules, TrailingSlashOnlyWhenMissing) {
  EXPECT_EQ(pl::withTrailingSlash("/photos"), "/photos/");
  EXPECT_EQ(pl::withTrailingSlash("/photos/"), "/photos/");
  EXPECT_EQ(pl::withTrailingSlash("/"), "/");
  EXPECT_EQ(pl::withTrailingSlash(""), "");
}

TEST(NameRules, ExtensionIsFromTheLastDotOfTheName) {
  EXPECT_EQ(pl::extensionOf("IMG_0001.JPG"), ".JPG");
  EXPECT_EQ(pl::extensionOf("archive.tar.gz"), ".gz");
  EXPECT_EQ(pl::extensionOf("README"), "");
  EXPECT_EQ(pl::extensionOf("/photos.old/README"), "");
  EXPECT_EQ(pl::extensionOf("name."), ".");
  EXPECT_TRUE(pl::sameExtension(".JPG", ".jpg"));
  EXPECT_TRUE(pl::sameExtension("", ""));
  EXPECT_FALSE(pl::sameExtension(".jpg", ".jpeg"));
  EXPECT_FALSE(pl::sameExtension(".jpg", ""));
}

// The names the file-name and new-folder dialogs accept.
TEST(OneLevelName, RefusesNamesThatLeaveTheFolder) {
  for (const char* name : {"IMG_0001.JPG", "写真 1.jpg", ".hidden", "...", "a..b", "-v", "\\x"}) {
    EXPECT_TRUE(pl::isOneLevelName(name)) << name;
  }
  for (const std::string& name :
       {std::string("../escape.JPG"), std::string("a/b.jpg"), std::string("/abs.jpg"), std::string("a/"),
        std::string("a\0b.jpg", 7), std::string(1, '\0'), std::string(), std::string("."), std::string("..")}) {
    EXPECT_FALSE(pl::isOneLevelName(name)) << name;
  }
}

// An operation that fails with each of `errors` in turn, then succeeds, recording each target.
struct FakeOperation {
  std::vector<int> errors;
  std::vector<std::string> targets = {};
  FileResult operator()(const std::string& target) {
    targets.push_back(target);
    if (targets.size() <= errors.size()) return FileResult::failure(errors[targets.size() - 1], "copy");
    return FileResult::success();
  }
};

TEST(PrefixRetry, EachClashPrefixesTheName) {
  FakeOperation op{{EEXIST, EEXIST}};
  std::string name = "IMG_0001.JPG";
  const ps::RetryOutcome outcome = ps::prefixRetry(std::ref(op), "/x/", name);
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.attempts, 3);
  EXPECT_EQ(op.targets,
            (std::vector<std::string>{"/x/IMG_0001.JPG", "/x/コピー_IMG_0001.JPG", "/x/コピー_コピー_IMG_0001.JPG"}));
  EXPECT_EQ(name, "コピー_コピー_IMG_0001.JPG");
}

TEST(PrefixRetry, GivesUpAfterElevenClashes) {
  FakeOperation op{std::vector<int>(100, EEXIST)};
  std::string name = "a.jpg";
  const ps::RetryOutcome outcome = ps::prefixRetry(std::ref(op), "/x/", name);
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.last.error, EEXIST);
  EXPECT_EQ(outcome.attempts, 11);
  ASSERT_EQ(op.targets.size(), 11u);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += pl::kCopyPrefix;
  EXPECT_EQ(op.targets.back(), "/x/" + ten + "a.jpg");
  EXPECT_EQ(name, ten + "a.jpg");
}

// A write-protected card, a full disk, a missing source: another name would
// not help, so the first such failure ends the retry with its errno, also after a clash.
TEST(PrefixRetry, AnyOtherErrorStopsAtOnceWithItsReason) {
  for (const int error : {EROFS, ENOSPC, ENOENT, EACCES, EXDEV, EFBIG}) {
    for (const bool afterClash : {false, true}) {
      FakeOperation op{afterClash ? std::vector<int>{EEXIST, error} : std::vector<int>{error}};
      std::string name = "a.jpg";
      const ps::RetryOutcome outcome = ps::prefixRetry(std::ref(op), "/x/", name);
      EXPECT_FALSE(outcome.ok());
      EXPECT_EQ(outcome.last.error, error);
      EXPECT_NE(outcome.last.reason.find(std::strerror(error)), std::string::npos) << outcome.last.reason;
      EXPECT_EQ(outcome.attempts, afterClash ? 2 : 1) << error;
      EXPECT_EQ(name, afterClash ? "コピー_a.jpg" : "a.jpg");
    }
  }
}

TEST(SameContents, ComparesEveryByte) {
  picsort::testing::TempDir dir;
  std::string big(700000, 'x');
  const std::string a = dir.write("a", big);
  const std::string same = dir.write("same", big);
  big[650000] = 'y';
  const std::string changedLate = dir.write("late", big);
  const std::string shorter = dir.write("short", std::string(699999, 'x'));
  EXPECT_TRUE(picsort::platform::sameFileContents(a, same));
  EXPECT_FALSE(picsort::platform::sameFileContents(a, changedLate));
  EXPECT_FALSE(picsort::platform::sameFileContents(a, shorter));
  EXPECT_FALSE(picsort::platform::sameFileContents(a, dir.file("missing")));
  EXPECT_FALSE(picsort::platform::sameFileContents(a, dir.path()));
  EXPECT_TRUE(picsort::platform::sameFileContents(dir.write("e1", ""), dir.write("e2", "")));
}

}  // namespace
