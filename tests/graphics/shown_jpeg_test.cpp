// A JPEG decoded with its colours converted alongside the decode comes out as
// the decode followed by the conversion and the turn; a decode that breaks
// off while helper threads convert its rows leaves nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "graphics/colour_profile.h"
#include "graphics/jpeg_codec.h"
#include "graphics/shown_picture.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using picsort::graphics::Dib;
using namespace picsort::testing;

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

bool samePixels(const Dib& a, const Dib& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.bitCount() != b.bitCount()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

// A 3 MP pattern JPEG (several helper threads, many chunks) with `profile` and orientation 6.
Bytes cameraJpeg(const Bytes& profile, int width = 2048, int height = 1536) {
  Bytes plain;
  EXPECT_TRUE(picsort::graphics::encodeJpeg(patternPicture(width, height, 7), 90, plain).ok());
  std::vector<Segment> segments = iccSegments(profile, 2);
  segments.insert(segments.begin(), {0xE1, orientationExif(6)});
  return withSegments(plain, segments);
}

TEST(ShownJpeg, ConvertedAlongsideTheDecodeAsAfterIt) {
  const struct {
    const char* name;
    Bytes profile;
    picsort::graphics::JpegOptions options;
  } cases[] = {
      {"Adobe RGB", adobeRgbProfile(), {}},
      {"ProPhoto", proPhotoProfile(), {}},
      {"ProPhoto in 236 colours", proPhotoProfile(), {.eightBit = true}},
      {"sRGB", srgbProfile(), {}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.write("IMG_0001.JPG", asText(cameraJpeg(c.profile)));
    Dib expected;
    ASSERT_TRUE(picsort::graphics::decodeJpeg(path, c.options, expected).ok()) << c.name;
    picsort::graphics::applyEmbeddedMetadata(path, expected);
    Dib shown;
    ASSERT_TRUE(picsort::graphics::decodeShownJpeg(path, c.options, shown).ok()) << c.name;
    EXPECT_EQ(shown.width(), 1536) << c.name << ": turned upright";
    EXPECT_TRUE(samePixels(shown, expected)) << c.name;
  }
}

TEST(ShownJpeg, ABrokenDecodeWhileRowsConvertLeavesAnEmptyPicture) {
  TempDir dir;
  Bytes jpeg = cameraJpeg(adobeRgbProfile(), 3000, 2000);
  jpeg.resize(jpeg.size() * 2 / 3);
  const std::string path = dir.write("cut.jpg", asText(jpeg));
  Dib shown;
  EXPECT_FALSE(picsort::graphics::decodeShownJpeg(path, {}, shown).ok());
  EXPECT_TRUE(shown.empty());
}

// Rows count from the top, as a decoder finishes them; those not told stay as they were.
TEST(ShownJpeg, OnlyTheRowsToldAreConverted) {
  const Bytes profile = proPhotoProfile();
  const Dib original = patternPicture(1200, 1000, 3);
  Dib converted = original;
  ASSERT_TRUE(picsort::graphics::convertToSrgb(profile, converted));
  Dib picture = original;
  picsort::graphics::SrgbRowConversion conversion(profile);
  for (int rows = 1; rows <= 600; rows += 37) conversion.rowsReady(picture, rows);
  EXPECT_FALSE(conversion.finish()) << "not every row was told";
  int wrong = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const Dib& expected = y < 593 ? converted : original;
    for (int x = 0; x < picture.width(); x += 7) wrong += picture.pixel(x, y) != expected.pixel(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
