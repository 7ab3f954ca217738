// The numbers of the shooting data as photographers read them.
#include "shooting/shooting_format.h"

#include <gtest/gtest.h>

namespace picsort::shooting {
namespace {

TEST(ShootingFormat, ExposureTimes) {
  const std::pair<double, const char*> cases[] = {
      {1.0 / 250, "1/250"}, {1.0 / 8000, "1/8000"},
      {0.25, "1/4"},        {1.0 / 3, "0.3"},
      {0.5, "0.5"},         {2, "2"},
      {2.5, "2.5"},         {30, "30"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(exposureTimeText(seconds), text) << seconds;
}

TEST(ShootingFormat, ApertureFocalLengthAndCompensation) {
  EXPECT_EQ(fNumberText(2.8), "f/2.8");
  EXPECT_EQ(fNumberText(8), "f/8");
  EXPECT_EQ(fNumberText(11), "f/11");
  EXPECT_EQ(fNumberText(1.4), "f/1.4");
  EXPECT_EQ(isoText(400), "ISO 400");
  EXPECT_EQ(millimetresText(35), "35");
  EXPECT_EQ(millimetresText(4.25), "4.2");
  EXPECT_EQ(millimetresText(6.86), "6.9");
  const std::pair<double, const char*> biases[] = {
      {0.7, "+0.7"}, {2.0 / 3, "+0.7"}, {-1.0 / 3, "-0.3"}, {-1.3, "-1.3"}, {0, "0"}, {-0.01, "0"}, {2, "+2"},
  };
  for (const auto& [ev, text] : biases) EXPECT_EQ(exposureBiasText(ev), text) << ev;
}

TEST(ShootingFormat, SizesAndCameraNames) {
  EXPECT_EQ(pixelSizeText({6000, 4000}), "6000 × 4000");
  EXPECT_EQ(fileSizeText(512), "512 B");
  EXPECT_EQ(fileSizeText(840 * 1024 + 100), "840 KB");
  EXPECT_EQ(fileSizeText(3355443), "3.2 MB");
  EXPECT_EQ(fileSizeText(std::uint64_t{3} << 30), "3 GB");
  EXPECT_EQ(cameraName("Canon", "Canon EOS R5"), "Canon EOS R5");
  EXPECT_EQ(cameraName("NIKON CORPORATION", "NIKON D850"), "NIKON D850");
  EXPECT_EQ(cameraName("FUJIFILM", "X-T5"), "FUJIFILM X-T5");
  EXPECT_EQ(cameraName("", "X-T5"), "X-T5");
  EXPECT_EQ(cameraName("SONY", ""), "SONY");
}

}  // namespace
}  // namespace picsort::shooting
