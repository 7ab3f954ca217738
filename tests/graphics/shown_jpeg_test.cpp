// A JPEG decoded with its colours converted alongside the decode comes out as
// the decode followed by the conversion and the turn, also when the file is
// cut while helper threads convert its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A 3 MP pattern JPEG (several helper threads, many chunks) with `profile` and `orientation`.
Bytes cameraJpeg(const Bytes& profile, int width = 2048, int height = 1536, int orientation = 6) {
  Bytes plain;
  EXPECT_TRUE(picsort::graphics::encodeJpeg(patternPicture(width, height, 7), 90, plain).ok());
  std::vector<Segment> segments = iccSegments(profile, 2);
  segments.insert(segments.begin(), {0xE1, orientationExif(orientation)});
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

// The decode turns the picture as its rows come, band by band; the metadata
// may stand behind other segments well past the first piece of the file read.
// Each orientation, in both depths, with a height that ends in a part band,
// comes out as the stored picture turned and converted afterwards.
TEST(ShownJpeg, MetadataBehindLargeSegmentsTurnsAndColoursTheDecode) {
  Bytes plain;
  ASSERT_TRUE(picsort::graphics::encodeJpeg(patternPicture(300, 170, 4), 90, plain).ok());
  TempDir dir;
  for (const bool eightBit : {false, true}) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      std::vector<Segment> segments(6, Segment{0xE4, Bytes(65000, 0x33)});
      segments.push_back({0xE1, orientationExif(orientation)});
      for (Segment& icc : iccSegments(adobeRgbProfile(), 2)) segments.push_back(std::move(icc));
      const std::string path = dir.write("IMG_0002.JPG", asText(withSegments(plain, segments)));
      const picsort::graphics::JpegOptions options{.eightBit = eightBit};
      Dib expected;
      ASSERT_TRUE(picsort::graphics::decodeJpeg(path, options, expected).ok());
      const Dib stored = expected;
      picsort::graphics::applyEmbeddedMetadata(path, expected);
      Dib shown;
      ASSERT_TRUE(picsort::graphics::decodeShownJpeg(path, options, shown).ok());
      const std::string name = std::to_string(orientation) + (eightBit ? " in 236 colours" : "");
      EXPECT_EQ(shown.width(), orientation >= 5 ? 170 : 300) << name;
      EXPECT_FALSE(samePixels(stored, expected) && stored.palette() == expected.palette()) << name << ": converted";
      EXPECT_TRUE(samePixels(shown, expected)) << name;
    }
  }
}

// A reduced decode (libjpeg's scaled IDCT) is turned and converted as the
// reduced picture would be afterwards, names its reduction, and has the full
// size divided by it, rounded up, with the sides swapped by a quarter turn.
TEST(ShownJpeg, AReducedDecodeIsTurnedAndConvertedAsAfterIt) {
  using picsort::graphics::JpegOptions;
  using picsort::graphics::JpegScaleRule;
  const struct {
    const char* name;
    int orientation;
    JpegOptions options;
    JpegScaleRule scale;
    int denominator;
  } cases[] = {
      {"half, as stored", 1, {}, picsort::graphics::fixedJpegScale(2), 2},
      {"quarter, turned right, fast", 6, {.speed = true}, picsort::graphics::fixedJpegScale(4), 4},
      {"eighth, turned left, 236 colours", 8, {.eightBit = true}, picsort::graphics::fixedJpegScale(8), 8},
      {"covering 480 x 240", 3, {}, picsort::graphics::jpegScaleCovering(480, 240), 4},
      {"covering more than the picture", 1, {}, picsort::graphics::jpegScaleCovering(4000, 100), 1},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path =
        dir.write("IMG_0003.JPG", asText(cameraJpeg(adobeRgbProfile(), 2001, 1003, c.orientation)));
    Dib expected;
    ASSERT_TRUE(picsort::graphics::decodeJpegReduced(path, c.options, c.scale, expected).ok()) << c.name;
    picsort::graphics::applyEmbeddedMetadata(path, expected);
    Dib shown;
    const picsort::graphics::JpegResult result =
        picsort::graphics::decodeShownJpeg(path, c.options, shown, {}, c.scale);
    ASSERT_TRUE(result.ok()) << c.name;
    EXPECT_EQ(result.denominator, c.denominator) << c.name;
    const int width = (2001 + c.denominator - 1) / c.denominator;
    const int height = (1003 + c.denominator - 1) / c.denominator;
    const bool swapped = c.orientation >= 5;
    EXPECT_EQ(shown.width(), swapped ? height : width) << c.name;
    EXPECT_EQ(shown.height(), swapped ? width : height) << c.name;
    EXPECT_TRUE(samePixels(shown, expected)) << c.name;
  }
}

// A file cut in its data shows the rows it holds, converted and turned as a
// whole file is, whether the rows were converted alongside the decode (as
// stored) or after it (turned).
TEST(ShownJpeg, ACutFileShowsItsRowsConvertedAndTurned) {
  TempDir dir;
  for (const int orientation : {1, 6}) {
    SCOPED_TRACE(orientation);
    Bytes jpeg = cameraJpeg(adobeRgbProfile(), 3000, 2000, orientation);
    jpeg.resize(jpeg.size() * 2 / 3);
    const std::string path = dir.write("cut.jpg", asText(jpeg));
    Dib expected;
    const picsort::graphics::JpegResult plain = picsort::graphics::decodeJpeg(path, {}, expected);
    ASSERT_TRUE(plain.ok());
    EXPECT_TRUE(plain.incomplete);
    picsort::graphics::applyEmbeddedMetadata(path, expected);
    Dib shown;
    const picsort::graphics::JpegResult result = picsort::graphics::decodeShownJpeg(path, {}, shown);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.incomplete);
    EXPECT_TRUE(samePixels(shown, expected));
  }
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
