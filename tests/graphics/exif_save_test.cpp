// A JPEG saved from the shown picture keeps the source's EXIF block, with
// orientation 1 and the saved size, so its date and camera stay with it.
#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <string>

#include "graphics/exif_block.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_metadata.h"
#include "plugins/plugin_host.h"
#include "save/picture_files.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/temp_dir.h"
#include "view/picture_loader.h"

namespace {

using picsort::graphics::Dib;
using namespace picsort::testing;

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

Bytes fileBytes(const std::string& path) {
  const std::string text = TempDir::read(path);
  return {text.begin(), text.end()};
}

TEST(ExifSave, JpegSavedAfterViewingKeepsDateAndCameraWithOrientationOne) {
  TempDir dir;
  Bytes stored;
  // Stored 48 × 32 lying on its side: red on the left, blue on the right.
  ASSERT_TRUE(
      picsort::graphics::encodeJpeg(blockPicture({kRed, kRed, kBlue, kRed, kRed, kBlue}, 3, 16), 95, stored).ok());
  const ExifTags tags{.orientation = 6,
                      .model = "PICSORT TestCam",
                      .dateTimeOriginal = "2024:05:01 10:20:30",
                      .pixelWidth = 48,
                      .pixelHeight = 32,
                      .thumbnail = true};
  const Bytes sourceExif = exifBlock(tags);
  ASSERT_NE(exifTagText(sourceExif, EXIF_IFD_1, EXIF_TAG_COMPRESSION), "");
  const std::string source = dir.write("IMG_0001.JPG", asText(withSegments(stored, {{0xE1, sourceExif}})));
  picsort::plugins::PluginHost noPlugins(dir.file("no-plugins"));
  Dib shown;
  ASSERT_TRUE(picsort::view::loadPicture(source, {}, noPlugins, shown).loaded());
  ASSERT_EQ(shown.width(), 32);

  const std::string saved = dir.file("saved.jpg");
  ASSERT_TRUE(picsort::save::writeJpegFile(shown, 90, saved, picsort::save::exifToKeep(source, shown)).ok());

  const Bytes savedBytes = fileBytes(saved);
  ASSERT_GE(savedBytes.size(), 4u);
  EXPECT_EQ(savedBytes[3], 0xE1) << "the EXIF segment comes first, in place of JFIF";
  const Bytes kept = picsort::graphics::readJpegMetadata(saved).exif;
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_0, EXIF_TAG_MODEL), tags.model);
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL), tags.dateTimeOriginal);
  EXPECT_NE(exifTagText(kept, EXIF_IFD_0, EXIF_TAG_ORIENTATION), "");
  EXPECT_EQ(picsort::graphics::exifOrientation(kept), 1);
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION), "32");
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION), "48");
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_1, EXIF_TAG_COMPRESSION), "") << "the old pixels' thumbnail is dropped";

  // Viewed again, the saved picture is not turned a second time.
  Dib again;
  ASSERT_TRUE(picsort::view::loadPicture(saved, {}, noPlugins, again).loaded());
  EXPECT_EQ(again.width(), 32);
  EXPECT_EQ(again.height(), 48);
  EXPECT_GT(again.pixel(0, 0) >> 16, 0xE0u) << "red at the top";
  EXPECT_GT(again.pixel(0, 47) & 0xFF, 0xE0u) << "blue at the bottom";
}

TEST(ExifSave, SizeFieldsTooBigForAShortBecomeLongs) {
  ExifTags shortSizes;
  shortSizes.pixelWidth = 48;
  shortSizes.pixelHeight = 32;
  const Bytes kept = picsort::graphics::exifForSavedPicture(exifBlock(shortSizes), 70000, 3);
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION), "70000");
  EXPECT_EQ(exifTagText(kept, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION), "3");
}

// A saved picture is upright, so its orientation must read 1 whatever integer type the source stored it as.
TEST(ExifSave, OrientationOfAnyIntegerTypeIsSavedAsOne) {
  for (const int fieldType : {1, 3, 4, 6, 8, 9}) {
    SCOPED_TRACE(fieldType);
    const Bytes kept = picsort::graphics::exifForSavedPicture(orientationExifAs(6, fieldType, true), 32, 48);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(exifTagText(kept, EXIF_IFD_0, EXIF_TAG_ORIENTATION), "Top-left");
  }
}

TEST(ExifSave, SourcesWithoutAnExifBlockSaveWithout) {
  TempDir dir;
  const Dib picture = blockPicture({kRed}, 1, 8);
  const std::string plain = dir.file("plain.jpg");
  ASSERT_TRUE(picsort::save::writeJpegFile(picture, 90, plain).ok());
  EXPECT_TRUE(picsort::save::exifToKeep(plain, picture).empty());
  EXPECT_TRUE(picsort::save::exifToKeep(dir.file("missing.jpg"), picture).empty());
  EXPECT_TRUE(picsort::graphics::exifForSavedPicture(Bytes{'E', 'x', 'i', 'f', 0, 0, 'M', 'M'}, 8, 8).empty());
  const Bytes saved = fileBytes(plain);
  EXPECT_EQ(saved[3], 0xE0) << "JFIF as before";
}

TEST(ExifSave, EncoderRefusesABlockLongerThanOneSegment) {
  Bytes out;
  const Dib picture = blockPicture({kRed}, 1, 8);
  EXPECT_EQ(picsort::graphics::encodeJpeg(picture, 90, out, Bytes(65534, 0)).status,
            picsort::graphics::JpegStatus::Unsupported);
  EXPECT_TRUE(picsort::graphics::encodeJpeg(picture, 90, out, Bytes(65533, 0)).ok());
}

}  // namespace
