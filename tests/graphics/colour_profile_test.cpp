// Embedded ICC profiles (JPEG APP2, PNG iCCP) bring the picture into sRGB as
// Little CMS computes it; sRGB and missing or unusable profiles change nothing.
#include "graphics/colour_profile.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <string>

#include "graphics/jpeg_codec.h"
#include "graphics/shown_picture.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using picsort::graphics::Dib;
using namespace picsort::testing;

// Pure red, a mid green, mid grey, at 16 × 16 each.
const std::vector<std::uint32_t> kColours{0xFF0000, 0x78A050, 0x808080};

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// `colour` (0x00RRGGBB, or a grey level for a grey profile) from `profile` to sRGB, by Little CMS directly.
std::uint32_t lcmsSrgb(const Bytes& profile, std::uint32_t colour, bool grey = false) {
  cmsHPROFILE from = cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHTRANSFORM t = cmsCreateTransform(from, grey ? TYPE_GRAY_8 : TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
  const std::uint8_t in[3] = {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                              static_cast<std::uint8_t>(colour)};
  std::uint8_t out[3] = {};
  cmsDoTransform(t, grey ? in + 2 : in, out, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(from);
  return (std::uint32_t{out[0]} << 16) | (std::uint32_t{out[1]} << 8) | out[2];
}

TEST(ColourProfile, WideGamutJpegComesOutAsLittleCmsGivesIt) {
  TempDir dir;
  const Bytes profile = proPhotoProfile();
  std::vector<Segment> reversed = iccSegments(profile, 3);
  std::swap(reversed.front(), reversed.back());
  const struct {
    const char* name;
    std::vector<Segment> segments;
    picsort::graphics::JpegOptions options;
  } cases[] = {
      {"one chunk", iccSegments(profile, 1), {}},
      {"three chunks out of order", reversed, {}},
      {"quantised to a colour table", iccSegments(profile, 1), {.eightBit = true}},
  };
  Bytes plain;
  ASSERT_TRUE(picsort::graphics::encodeJpeg(blockPicture(kColours, 3, 16), 95, plain).ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("wide.jpg", asText(withSegments(plain, c.segments)));
    Dib stored;
    ASSERT_TRUE(picsort::graphics::decodeJpeg(path, c.options, stored).ok());
    Dib shown = stored;
    picsort::graphics::applyEmbeddedMetadata(path, shown);
    for (int i = 0; i < 3; ++i) {
      const int x = 16 * i + 8;
      const std::uint32_t expected = lcmsSrgb(profile, stored.pixel(x, 8));
      EXPECT_EQ(shown.pixel(x, 8), expected) << "block " << i;
    }
    // The mid colours move visibly: the conversion was not skipped.
    EXPECT_NE(shown.pixel(24, 8), stored.pixel(24, 8));
  }
}

TEST(ColourProfile, PngIccpProfilesConvertColourAndGreyPictures) {
  TempDir dir;
  const Bytes profile = proPhotoProfile();
  const Dib stored = blockPicture(kColours, 3, 2);
  Dib shown = stored;
  picsort::graphics::applyEmbeddedMetadata(dir.write("wide.png", asText(pngWithProfile(stored, deflated(profile)))),
                                           shown);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shown.pixel(2 * i, 0), lcmsSrgb(profile, kColours[i])) << "block " << i;
  EXPECT_EQ(lcmsSrgb(profile, 0xFF0000), 0xFF0000u) << "ProPhoto red lies outside sRGB and is clipped to its red";

  Dib grey;
  grey.create(4, 1, 8);
  std::vector<std::uint32_t> levels(256);
  for (std::uint32_t i = 0; i < 256; ++i) levels[i] = i * 0x010101u;
  grey.setPalette(levels);
  grey.mutableRow(0)[1] = 100;
  const Bytes greyIcc = greyProfile();
  picsort::graphics::applyEmbeddedMetadata(dir.write("grey.png", asText(pngWithProfile(stored, deflated(greyIcc)))),
                                           grey);
  EXPECT_EQ(grey.bitCount(), 8);
  EXPECT_EQ(grey.pixel(1, 0), lcmsSrgb(greyIcc, 100, true));
  EXPECT_NE(grey.pixel(1, 0), 0x646464u);
}

// These leave the decoded pixels alone, without even copying them.
TEST(ColourProfile, SrgbMissingAndUnusableProfilesChangeNothing) {
  TempDir dir;
  Bytes plain;
  ASSERT_TRUE(picsort::graphics::encodeJpeg(blockPicture(kColours, 3, 16), 95, plain).ok());
  const Bytes prophoto = proPhotoProfile();
  std::vector<Segment> gap = iccSegments(prophoto, 3);
  gap.erase(gap.begin() + 1);
  Bytes truncatedProfile(prophoto.begin(), prophoto.begin() + 100);
  Bytes oversized = prophoto;
  oversized.resize(5 << 20);  // inflates beyond the profile size limit
  const Dib stored = blockPicture(kColours, 3, 16);
  Bytes cutStream = deflated(prophoto);
  cutStream.resize(50);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"no profile", plain},
      {"sRGB profile", withSegments(plain, iccSegments(srgbProfile(), 1))},
      {"a chunk missing", withSegments(plain, gap)},
      {"truncated profile", withSegments(plain, iccSegments(truncatedProfile, 1))},
      {"grey profile on a colour picture", withSegments(plain, iccSegments(greyProfile(), 1))},
      {"PNG with an sRGB profile", pngWithProfile(stored, deflated(srgbProfile()))},
      {"PNG profile beyond the size limit", pngWithProfile(stored, deflated(oversized))},
      {"PNG profile stream cut short", pngWithProfile(stored, cutStream)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("picture", asText(c.file));
    Dib shown = stored;
    picsort::graphics::applyEmbeddedMetadata(path, shown);
    EXPECT_TRUE(shown.sharesPixelsWith(stored));
    EXPECT_EQ(shown.palette(), stored.palette());
  }
}

}  // namespace

namespace {

// A camera-sized picture is converted in bands of rows: every row gets its turn.
TEST(ColourProfile, BigPicturesAreConvertedInEveryRow) {
  const Bytes profile = proPhotoProfile();
  Dib picture;
  picture.create(1500, 1500, 24);
  for (int y = 0; y < picture.height(); ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int x = 0; x < picture.width(); ++x) {
      row[3 * x] = 0x50;
      row[3 * x + 1] = 0xA0;
      row[3 * x + 2] = 0x78;
    }
  }
  ASSERT_TRUE(picsort::graphics::convertToSrgb(profile, picture));
  const std::uint32_t expected = lcmsSrgb(profile, 0x78A050);
  for (int y = 0; y < picture.height(); ++y) {
    ASSERT_EQ(picture.pixel(y % picture.width(), y), expected) << "row " << y;
    ASSERT_EQ(picture.pixel(picture.width() - 1, y), expected) << "row " << y;
  }
}

}  // namespace
