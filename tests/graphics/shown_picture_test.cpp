// Pictures are shown upright: the EXIF orientation of a JPEG is applied when
// it is decoded for the viewer and for thumbnails, and broken metadata is harmless.
#include "graphics/shown_picture.h"

#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <string>

#include "graphics/exif_block.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_metadata.h"
#include "plugins/plugin_host.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/temp_dir.h"
#include "thumbs/thumbnail_source.h"
#include "view/picture_loader.h"

namespace {

using picsort::graphics::Dib;
using namespace picsort::testing;

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kGrey = 0x808080;

// Stored 48 × 32: red, grey, green on top; blue, grey, yellow below.
Bytes cornersJpeg() {
  Bytes jpeg;
  EXPECT_TRUE(
      picsort::graphics::encodeJpeg(blockPicture({kRed, kGrey, kGreen, kBlue, kGrey, kYellow}, 3, 16), 95, jpeg).ok());
  return jpeg;
}

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

bool near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 12) return false;
  }
  return true;
}

// What each tag shows at the top-left and top-right corners, and whether it stands the picture up.
struct Upright {
  int orientation;
  std::uint32_t topLeft, topRight;
  bool quarterTurn;
};

const Upright kUpright[] = {
    {1, kRed, kGreen, false}, {2, kGreen, kRed, false}, {3, kYellow, kBlue, false}, {4, kBlue, kYellow, false},
    {5, kRed, kBlue, true},   {6, kBlue, kRed, true},   {7, kYellow, kGreen, true}, {8, kGreen, kYellow, true},
};

void expectUpright(const Dib& shown, const Upright& u) {
  ASSERT_EQ(shown.width(), u.quarterTurn ? 32 : 48);
  ASSERT_EQ(shown.height(), u.quarterTurn ? 48 : 32);
  EXPECT_PRED2(near, shown.pixel(0, 0), u.topLeft);
  EXPECT_PRED2(near, shown.pixel(shown.width() - 1, 0), u.topRight);
}

TEST(ShownPicture, EveryOrientationTagIsAppliedByTheViewerAndTheThumbnails) {
  TempDir dir;
  picsort::plugins::PluginHost noPlugins(dir.file("no-plugins"));
  for (const Upright& u : kUpright) {
    SCOPED_TRACE("orientation " + std::to_string(u.orientation));
    const std::string path = dir.write("IMG_" + std::to_string(u.orientation) + ".JPG",
                                       asText(withSegments(cornersJpeg(), {{0xE1, orientationExif(u.orientation)}})));
    Dib viewed;
    ASSERT_TRUE(picsort::view::loadPicture(path, {}, noPlugins, viewed).loaded());
    expectUpright(viewed, u);
    Dib quantised;
    ASSERT_TRUE(picsort::view::loadPicture(path, {.eightBit = true}, noPlugins, quantised).loaded());
    EXPECT_EQ(quantised.bitCount(), 8);
    expectUpright(quantised, u);
    Dib thumbnail;
    ASSERT_EQ(picsort::thumbs::loadThumbnail(path, noPlugins, thumbnail), picsort::thumbs::ThumbnailOutcome::Picture);
    expectUpright(thumbnail, u);
  }
}

// Headers that end or break early give what stood before the damage, and never more.
TEST(ShownPicture, DamagedHeadersAreReadOnlyUpToTheDamage) {
  TempDir dir;
  const Bytes exif = orientationExif(6);
  const Bytes good = withSegments(cornersJpeg(), {{0xE1, exif}});
  struct Case {
    const char* name;
    Bytes file;
    bool exifFound;
  };
  Bytes cutInExif(good.begin(), good.begin() + 20);
  Bytes zeroLength = good;
  zeroLength[4] = 0;
  zeroLength[5] = 0;
  Bytes noSoi = good;
  noSoi[1] = 0xD9;
  const Bytes exifAfterUnknown = withSegments(withSegments(cornersJpeg(), {{0xE1, exif}}), {{0x00, {1, 2, 3}}});
  const Case cases[] = {
      {"whole", good, true},
      {"cut inside the EXIF segment", cutInExif, false},
      {"segment length 0", zeroLength, false},
      {"no start marker", noSoi, false},
      {"EXIF after an unknown segment", exifAfterUnknown, true},
      {"empty file", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("damaged.jpg", asText(c.file));
    EXPECT_EQ(picsort::graphics::readJpegMetadata(path).exif == exif, c.exifFound);
    Dib picture = blockPicture({kRed, kGreen}, 2, 4);
    picsort::graphics::applyEmbeddedMetadata(path, picture);
    EXPECT_EQ(picture.width(), c.exifFound ? 4 : 8);
  }
}

// JPEG's other names, and a multi-picture file (MPO: pictures one after
// another, the first a plain JPEG) shown by its first picture.
TEST(ShownPicture, JpegsUnderTheirOtherNamesAndTheFirstPictureOfAnMpo) {
  Bytes second;
  ASSERT_TRUE(picsort::graphics::encodeJpeg(blockPicture({kBlue}, 1, 40), 95, second).ok());
  Bytes mpo = withSegments(cornersJpeg(), {{0xE1, orientationExif(6)}});
  mpo.insert(mpo.end(), second.begin(), second.end());
  TempDir dir;
  picsort::plugins::PluginHost noPlugins(dir.file("no-plugins"));
  for (const char* name : {"DSCF0001.MPO", "photo.jfif", "photo.JPE"}) {
    SCOPED_TRACE(name);
    Dib viewed;
    ASSERT_TRUE(picsort::view::loadPicture(dir.write(name, asText(mpo)), {}, noPlugins, viewed).loaded());
    expectUpright(viewed, kUpright[5]);
  }
}

// Writers store the orientation as a SHORT (the standard), a LONG, an SLONG or a BYTE.
TEST(ShownPicture, TheOrientationOfEveryIntegerTypeIsApplied) {
  const struct {
    const char* name;
    int fieldType;
  } types[] = {{"BYTE", 1}, {"SHORT", 3}, {"LONG", 4}, {"SBYTE", 6}, {"SSHORT", 8}, {"SLONG", 9}};
  TempDir dir;
  picsort::plugins::PluginHost noPlugins(dir.file("no-plugins"));
  for (const auto& type : types) {
    for (const bool intel : {false, true}) {
      SCOPED_TRACE(std::string(type.name) + (intel ? " Intel" : " Motorola"));
      for (const int orientation : {3, 6, 8}) {
        EXPECT_EQ(picsort::graphics::exifOrientation(orientationExifAs(orientation, type.fieldType, intel)),
                  orientation);
      }
      EXPECT_EQ(picsort::graphics::exifOrientation(orientationExifAs(9, type.fieldType, intel)), 1);
      const std::string path = dir.write(
          "IMG_6.JPG", asText(withSegments(cornersJpeg(), {{0xE1, orientationExifAs(6, type.fieldType, intel)}})));
      Dib viewed;
      ASSERT_TRUE(picsort::view::loadPicture(path, {}, noPlugins, viewed).loaded());
      expectUpright(viewed, kUpright[5]);
      Dib thumbnail;
      ASSERT_EQ(picsort::thumbs::loadThumbnail(path, noPlugins, thumbnail), picsort::thumbs::ThumbnailOutcome::Picture);
      expectUpright(thumbnail, kUpright[5]);
    }
  }
  // Not an integer: a RATIONAL 6/1 is no orientation.
  Bytes rational = orientationExifAs(6, 4, false);
  rational[6 + 8 + 2 + 3] = 5;
  EXPECT_EQ(picsort::graphics::exifOrientation(rational), 1);
}

TEST(ShownPicture, MalformedOrientationValuesShowThePictureAsStored) {
  EXPECT_EQ(picsort::graphics::exifOrientation(orientationExif(9)), 1);
  EXPECT_EQ(picsort::graphics::exifOrientation(orientationExif(0)), 1);
  EXPECT_EQ(picsort::graphics::exifOrientation(orientationExif(8)), 8);
  Bytes garbage = orientationExif(6);
  garbage.resize(12);  // "Exif\0\0" and half a TIFF header
  EXPECT_EQ(picsort::graphics::exifOrientation(garbage), 1);
  EXPECT_EQ(picsort::graphics::exifOrientation({}), 1);
}

}  // namespace
