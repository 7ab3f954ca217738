// CP932 and UTF-8 both ways: ASCII unchanged, Japanese text, damaged bytes, and
// conversions one after another on the same thread (each starts afresh).
#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace picsort::platform {
namespace {

struct Cp932Case {
  std::string cp932;
  std::string utf8;                  // cp932ToUtf8's result
  std::optional<std::string> exact;  // cp932ToUtf8Exact's result
};

class Cp932Conversion : public ::testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932Conversion, ToUtf8) {
  const Cp932Case& c = GetParam();
  EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
  EXPECT_EQ(cp932ToUtf8Exact(c.cp932), c.exact);
  // Back again wherever the bytes were CP932.
  if (c.exact) {
    EXPECT_EQ(utf8ToCp932(*c.exact), c.cp932);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932Conversion,
                         ::testing::Values(Cp932Case{"", "", ""},  //
                                           Cp932Case{"C:\\DCIM\\~a\t\x7f", "C:\\DCIM\\~a\t\x7f",
                                                     "C:\\DCIM\\~a\t\x7f"},                                  //
                                           Cp932Case{"\x95\x97\x8C\x69", "風景", "風景"},                    //
                                           Cp932Case{"/\x8E\xCA\x90\x5E/\x95\x5C", "/写真/表", "/写真/表"},  //
                                           Cp932Case{"a\x81", "a\uFFFD", std::nullopt},                      //
                                           Cp932Case{"\x81\x20x", "\uFFFD x", std::nullopt},                 //
                                           Cp932Case{"\xA0\x95\x97", "\uFFFD風", std::nullopt}));

TEST(Cp932Conversion, EachStartsAfreshAfterADamagedOne) {
  // A truncated lead byte at the end of one text leaves nothing for the next.
  EXPECT_EQ(cp932ToUtf8("\x95\x97\x8C"), "風\uFFFD");
  EXPECT_EQ(cp932ToUtf8("\x69"), "i");
  EXPECT_EQ(cp932ToUtf8Exact("\x95"), std::nullopt);
  EXPECT_EQ(cp932ToUtf8Exact("\x8C\x69"), "景");
  EXPECT_EQ(utf8ToCp932("\xE9\xA2"), std::nullopt);
  EXPECT_EQ(utf8ToCp932("\xA8"), std::nullopt);
  EXPECT_EQ(utf8ToCp932("風"), "\x95\x97");
}

TEST(Cp932Conversion, RefusesWhatCp932CannotHold) {
  EXPECT_EQ(utf8ToCp932("写真\xF0\x9F\x93\xB7"), std::nullopt);
  EXPECT_EQ(utf8ToCp932("\xC0\xAF"), std::nullopt);
}

}  // namespace
}  // namespace picsort::platform
