// UTF-8 checks on bytes from outside.
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace picsort::platform {
namespace {

struct Utf8Case {
  std::string bytes;
  bool valid;
  std::string replaced;
};

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, ValidityAndReplacement) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
  EXPECT_EQ(utf8Replacing(c.bytes), c.replaced);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Check,
                         ::testing::Values(Utf8Case{"", true, ""},                                           //
                                           Utf8Case{"IMG_0001.JPG", true, "IMG_0001.JPG"},                   //
                                           Utf8Case{"写真\xF0\x9F\x93\xB7", true, "写真\xF0\x9F\x93\xB7"},   //
                                           Utf8Case{"\x8E\xCA\x90\x5E", false, "\uFFFD\xCA\x90^"},           //
                                           Utf8Case{"a\xC0\xAF", false, "a\uFFFD\uFFFD"},                    //
                                           Utf8Case{"\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"},            //
                                           Utf8Case{"\xF4\x90\x80\x80", false, "\uFFFD\uFFFD\uFFFD\uFFFD"},  //
                                           Utf8Case{"\xE6\x97", false, "\uFFFD\uFFFD"}));

}  // namespace
}  // namespace picsort::platform
