// Joining a path split over parameters, several paths, and the "-v" option.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace picsort::app {
namespace {

struct JoinCase {
  std::vector<std::string> parameters;
  std::string path;
  bool hidePanel;
  std::string handedOver;
};

class CommandLineJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(CommandLineJoin, BothReadings) {
  const JoinCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.parameters);
  EXPECT_EQ(line.path, c.path);
  EXPECT_EQ(line.hidePanel, c.hidePanel);
  EXPECT_EQ(handOverPath(c.parameters), c.handedOver);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineJoin,
    ::testing::Values(JoinCase{{}, "", false, ""},                                     //
                      JoinCase{{"/pics/a.jpg"}, "/pics/a.jpg", false, "/pics/a.jpg"},  //
                      JoinCase{{"/My", "Pictures/a.jpg"}, "/My Pictures/a.jpg", false, "/My Pictures/a.jpg"},
                      JoinCase{{"/a", "", "b", "c.jpg"}, "/a b c.jpg", false, "/a b c.jpg"},  //
                      JoinCase{{"-v", "x.jpg"}, "x.jpg", true, "x.jpg"},                      //
                      JoinCase{{"-V", "x", "y.jpg"}, "x y.jpg", true, "x y.jpg"},             //
                      JoinCase{{"x.jpg", "-v", "y"}, "x.jpg", true, "x.jpg -v y"},            //
                      JoinCase{{"x", "-V"}, "x", true, "x -V"},                               //
                      JoinCase{{"-v"}, "", true, ""},                                         //
                      JoinCase{{"-v", "a", "-v", "b"}, "a -v b", true, "a -v b"},             //
                      JoinCase{{"", "", "a.jpg"}, "a.jpg", false, "a.jpg"},                   //
                      JoinCase{{"", "-v", "", "a.jpg"}, "a.jpg", true, "a.jpg"},              //
                      JoinCase{{"-vv", "a"}, "-vv a", false, "-vv a"},                        //
                      JoinCase{{"写真", "の", "a.jpg"}, "写真 の a.jpg", false, "写真 の a.jpg"}));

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
