// Joining a path split over parameters, the "-v" option, and relative paths
// made absolute against the working folder.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "tests/support/temp_dir.h"

namespace picsort::app {
namespace {

struct JoinCase {
  std::vector<std::string> parameters;
  std::string path;
  bool hidePanel;
  std::string handedOver;
};

// Runs each case inside a fresh working folder, as a shell in a card's folder would.
class CommandLineJoin : public ::testing::TestWithParam<JoinCase> {
 protected:
  void SetUp() override {
    saved_ = currentFolder();
    ASSERT_EQ(::chdir(work_.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(saved_.c_str()), 0); }
  testing::TempDir work_;
  std::string saved_;
};

// The main window's reading of a relative path lies below the working folder; a hand-over sends it as typed.
TEST_P(CommandLineJoin, BothReadings) {
  const JoinCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.parameters);
  EXPECT_EQ(line.path, c.path.empty() || c.path[0] == '/' ? c.path : work_.path() + "/" + c.path);
  EXPECT_EQ(line.hidePanel, c.hidePanel);
  EXPECT_EQ(handOverPath(c.parameters), c.handedOver);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineJoin,
    ::testing::Values(JoinCase{{}, "", false, ""},                                     //
                      JoinCase{{"/pics/a.jpg"}, "/pics/a.jpg", false, "/pics/a.jpg"},  //
                      JoinCase{{"/My", "Pictures/a.jpg"}, "/My Pictures/a.jpg", false, "/My Pictures/a.jpg"},
                      JoinCase{{"/a", "", "b", "c.jpg"}, "/a b c.jpg", false, "/a b c.jpg"},       //
                      JoinCase{{"-v", "x.jpg"}, "x.jpg", true, "x.jpg"},                           //
                      JoinCase{{"-V", "x", "y.jpg"}, "x y.jpg", true, "x y.jpg"},                  //
                      JoinCase{{"x.jpg", "-v", "y"}, "x.jpg", true, "x.jpg -v y"},                 //
                      JoinCase{{"x", "-V"}, "x", true, "x -V"},                                    //
                      JoinCase{{"-v"}, "", true, ""},                                              //
                      JoinCase{{"-v", "a", "-v", "b"}, "a -v b", true, "a -v b"},                  //
                      JoinCase{{"", "", "a.jpg"}, "a.jpg", false, "a.jpg"},                        //
                      JoinCase{{"", "-v", "", "a.jpg"}, "a.jpg", true, "a.jpg"},                   //
                      JoinCase{{"-vv", "a"}, "-vv a", false, "-vv a"},                             //
                      JoinCase{{"写真", "の", "a.jpg"}, "写真 の a.jpg", false, "写真 の a.jpg"},  //
                      JoinCase{{"card/x.jpg"}, "card/x.jpg", false, "card/x.jpg"},                 //
                      JoinCase{{"./IMG_0002.JPG"}, "IMG_0002.JPG", false, "./IMG_0002.JPG"}));

TEST(AbsolutePath, AgainstAFolder) {
  struct Case {
    const char* path;
    const char* folder;
    const char* expected;
  };
  for (const Case& c : {Case{"x.jpg", "/w", "/w/x.jpg"}, Case{"a/x.jpg", "/w/", "/w/a/x.jpg"},
                        Case{"./././x.jpg", "/w", "/w/x.jpg"}, Case{".", "/w", "/w"}, Case{"./", "/w", "/w"},
                        Case{"../x.jpg", "/w/v", "/w/v/../x.jpg"}, Case{"x.jpg", "/", "/x.jpg"},
                        Case{"/abs/x.jpg", "/w", "/abs/x.jpg"}, Case{"", "/w", ""}, Case{"x.jpg", "", "x.jpg"}}) {
    EXPECT_EQ(absolutePath(c.path, c.folder), c.expected) << c.path << " in " << c.folder;
  }
}

TEST(CurrentFolder, IsTheWorkingFolder) {
  const std::string saved = currentFolder();
  testing::TempDir work;
  ASSERT_EQ(::chdir(work.path().c_str()), 0);
  EXPECT_EQ(currentFolder(), work.path());
  ASSERT_EQ(::chdir(saved.c_str()), 0);
}

// Several paths (a file manager's %F) against a path split at its spaces.
struct PathsCase {
  std::vector<std::string> parameters;
  std::vector<std::string> existing;
  std::string path;
};

class CommandLinePaths : public ::testing::TestWithParam<PathsCase> {};

TEST_P(CommandLinePaths, FirstOfSeveralPathsUnlessTheJoinedPathExists) {
  const PathsCase& c = GetParam();
  const PathExists exists = [&c](const std::string& path) {
    return std::find(c.existing.begin(), c.existing.end(), path) != c.existing.end();
  };
  EXPECT_EQ(parseCommandLine(c.parameters, exists).path, c.path);
  EXPECT_EQ(handOverPath(c.parameters, exists), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLinePaths,
    ::testing::Values(PathsCase{{"/c/a.jpg", "/c/b.jpg"}, {"/c/a.jpg", "/c/b.jpg"}, "/c/a.jpg"},
                      PathsCase{{"-v", "/c/a.jpg", "/c/b.jpg", "/c/d.jpg"}, {"/c/a.jpg"}, "/c/a.jpg"},
                      PathsCase{{"/My", "Pictures"}, {"/My", "/My Pictures"}, "/My Pictures"},
                      PathsCase{{"/My", "Pictures/a.jpg"}, {"/My Pictures/a.jpg"}, "/My Pictures/a.jpg"},
                      PathsCase{{"/gone.jpg", "/c/b.jpg"}, {"/c/b.jpg"}, "/gone.jpg /c/b.jpg"},
                      PathsCase{{"/c/a.jpg"}, {}, "/c/a.jpg"}));

}  // namespace
}  // namespace picsort::app
