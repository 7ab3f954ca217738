// The save commands' name rules and file writers.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bmp_codec.h"
#include "graphics/jpeg_codec.h"
#include "save/picture_files.h"
#include "save/save_names.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using picsort::save::suggestedName;
using picsort::save::withDefaultExtension;

namespace {

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace

TEST(SaveNames, SuggestedNameDropsEveryOccurrenceOfTheOwnExtension) {
  struct Case {
    const char* shown;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"IMG_0001.JPG", ".bmp", "IMG_0001.bmp"},
      {"a.jpg.jpg", ".bmp", "a.bmp"},
      {"photo.Jpg.jpg", ".jpg", "photo.jpg"},
      {"photo.Jpg.jpg", ".bmp", "photo.bmp"},
      {"x.png", ".jpg", "x.jpg"},
      {"noext", ".bmp", "noext.bmp"},
      {"写真.jpeg", ".jpg", "写真.jpg"},
      {"a.bmp.jpg", ".bmp", "a.bmp.bmp"},  // only the own extension goes
  };
  for (const Case& c : cases) EXPECT_EQ(suggestedName(c.shown, c.extension), c.expected) << c.shown;
}

TEST(SaveNames, DefaultExtensionOnlyForANameWithoutOne) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"/p/out", "/p/out.jpg"},     {"/p/out.jpg", "/p/out.jpg"}, {"/p/out.JPEG", "/p/out.JPEG"},
      {"/p/out.png", "/p/out.png"}, {"/p.d/out", "/p.d/out.jpg"},  // a dot in a folder is no extension
  };
  for (const Case& c : cases) EXPECT_EQ(withDefaultExtension(c.typed, "jpg"), c.expected) << c.typed;
}

TEST(SaveFiles, JpegAndBmpRoundTripAndReplaceAConfirmedFile) {
  picsort::testing::TempDir dir;
  const picsort::graphics::Dib picture = picsort::testing::patternPicture(33, 21, 3);
  const std::string jpg = dir.path() + "/out.jpg";
  const std::string bmp = dir.path() + "/out.bmp";
  { std::ofstream(jpg) << "old"; }
  ASSERT_TRUE(picsort::save::writeJpegFile(picture, 75, jpg).ok());
  ASSERT_TRUE(picsort::save::writeBmpFile(picture, bmp).ok());
  picsort::graphics::Dib back;
  ASSERT_TRUE(picsort::graphics::decodeJpeg(jpg, {}, back).ok());
  EXPECT_EQ(back.width(), 33);
  EXPECT_EQ(back.height(), 21);
  ASSERT_TRUE(picsort::graphics::readBmp(bmp, back).ok());
  EXPECT_EQ(back.pixel(5, 7), picture.pixel(5, 7));
  EXPECT_EQ(entries(dir.path()).size(), 2u);  // no temporary file left
}

TEST(SaveFiles, AFailedWriteGivesItsErrnoAndLeavesNothing) {
  picsort::testing::TempDir dir;
  const picsort::graphics::Dib picture = picsort::testing::patternPicture(8, 8);
  const std::string missing = dir.path() + "/gone/out.jpg";
  const picsort::save::SaveOutcome jpeg = picsort::save::writeJpegFile(picture, 80, missing);
  EXPECT_FALSE(jpeg.ok());
  EXPECT_EQ(jpeg.error, ENOENT);

  // A folder of the target's name cannot be replaced by a picture.
  fs::create_directory(dir.path() + "/taken.bmp");
  const picsort::save::SaveOutcome bmp = picsort::save::writeBmpFile(picture, dir.path() + "/taken.bmp");
  EXPECT_FALSE(bmp.ok());
  EXPECT_TRUE(fs::is_directory(dir.path() + "/taken.bmp"));
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"taken.bmp"});

  const picsort::save::SaveOutcome empty =
      picsort::save::writeJpegFile(picsort::graphics::Dib(), 80, dir.path() + "/e.jpg");
  EXPECT_EQ(empty.error, EINVAL);
  EXPECT_FALSE(fs::exists(dir.path() + "/e.jpg"));
}
