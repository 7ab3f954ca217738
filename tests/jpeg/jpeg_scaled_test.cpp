// Reduced fast decoding for thumbnails: the scale each rule picks and the sizes it gives.
#include <gtest/gtest.h>

#include <string>

#include "graphics/jpeg_codec.h"
#include "tests/jpeg/jpeg_fixtures.h"
#include "tests/jpeg/jpeg_test_pictures.h"

namespace picsort::graphics {
namespace {

struct ScaleCase {
  std::string name;
  int width, height;
  JpegScaleRule rule;
  int expectedWidth, expectedHeight;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class JpegScaled : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(JpegScaled, GivesTheReducedSize) {
  const ScaleCase& c = GetParam();
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(encodeJpeg(testing::gradient(c.width, c.height), 80, file).ok());
  Dib picture;
  const JpegResult r = decodeJpegScaled(file, c.rule, picture);
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(picture.width(), c.expectedWidth);
  EXPECT_EQ(picture.height(), c.expectedHeight);
  EXPECT_EQ(picture.bitCount(), 24);
  EXPECT_LT(testing::meanColourError(picture, testing::gradient(c.expectedWidth, c.expectedHeight)), 6.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JpegScaled,
    ::testing::Values(ScaleCase{"EighthOfCameraSize", 2048, 1536, fixedJpegScale(8), 256, 192},
                      ScaleCase{"HalfRoundsUp", 481, 641, fixedJpegScale(2), 241, 321},
                      ScaleCase{"OddDenominatorRoundsDown", 64, 48, fixedJpegScale(3), 32, 24},
                      ScaleCase{"ZeroMeansFullSize", 64, 48, fixedJpegScale(0), 64, 48},
                      ScaleCase{"CoveringExactly", 1024, 768, jpegScaleCovering(128, 96), 128, 96},
                      ScaleCase{"CoveringNeedsQuarter", 1000, 700, jpegScaleCovering(128, 96), 250, 175},
                      ScaleCase{"SmallerThanTargetStaysFull", 100, 50, jpegScaleCovering(128, 96), 100, 50},
                      ScaleCase{"CallersOwnRule", 1600, 1200, [](int w, int) { return w / 128 > 8 ? 8 : 4; }, 200,
                                150}),
    [](const auto& info) { return info.param.name; });

TEST(JpegScaled, GreyStaysEightBitGrey) {
  Dib picture;
  const JpegResult r =
      decodeJpegScaled(testing::makeFixtureJpeg(64, 32, testing::FixtureSpace::Grey, {40}), fixedJpegScale(4), picture);
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(picture.width(), 16);
  EXPECT_EQ(picture.height(), 8);
  EXPECT_EQ(picture.bitCount(), 8);
  EXPECT_LT(testing::meanColourError(picture, 0x282828), 1.5);
}

TEST(JpegScaled, ACutFileGivesWhatItHoldsAndDamagedHeadersNothing) {
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(encodeJpeg(testing::gradient(256, 256), 80, file).ok());
  Dib picture;
  const JpegResult cut = decodeJpegScaled({file.data(), file.size() / 3}, fixedJpegScale(8), picture);
  ASSERT_TRUE(cut.ok());
  EXPECT_TRUE(cut.incomplete);
  EXPECT_EQ(picture.pixel(0, 31), 0x808080u) << "the rows after the cut are grey";
  EXPECT_EQ(decodeJpegScaled({file.data(), 300}, fixedJpegScale(8), picture).status, JpegStatus::Truncated);
  EXPECT_TRUE(picture.empty());
}

}  // namespace
}  // namespace picsort::graphics
