// Joining a path split over parameters, and the "-v" option.
#include "app/command_line.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace picsort::app
