// The shooting data as the files say it: pictures of every format given their
// tags by exiftool (the tool photographers check their files with) and read
// back; a value a file lacks stays unset, nothing is invented.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "graphics/jpeg_codec.h"
#include "shooting/shooting_format.h"
#include "shooting/shooting_reader.h"
#include "tests/support/fault_support.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"
#include "tools/heif_writer.h"
#include "tools/hostile_files.h"
#include "tools/tiff_writer.h"
#include "tools/webp_writer.h"

// x265, the HEVC encoder behind the HEIC fixture, keeps a few blocks for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }

namespace picsort::testing {
namespace {

using shooting::PixelSize;
using shooting::readShootingData;
using shooting::ShootingData;
using shooting::TakenAt;

// The tags a camera writes, as exiftool's arguments.
const std::vector<std::string> kCameraTags = {"-Make=PICSORT",
                                              "-Model=PICSORT X1",
                                              "-LensModel=PS 35mm F2.8",
                                              "-ExposureTime=1/250",
                                              "-FNumber=2.8",
                                              "-ISO=400",
                                              "-FocalLength=35",
                                              "-FocalLengthIn35mmFormat=52",
                                              "-ExposureCompensation=+0.7",
                                              "-DateTimeOriginal=2026:05:03 14:22:05"};

::testing::AssertionResult tagged(const std::string& path, std::vector<std::string> tags) {
  std::vector<std::string> argv = {"exiftool", "-q", "-overwrite_original"};
  argv.insert(argv.end(), tags.begin(), tags.end());
  argv.push_back(path);
  const CommandResult result = runCommand(argv);
  if (result.exitCode == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exiftool failed on " << path << ": " << result.output;
}

// A smooth ramp: the HEVC encoder is given a picture like a camera's.
std::vector<std::uint8_t> rampRgb(int width, int height) {
  std::vector<std::uint8_t> samples;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (const int v : {20 + 3 * x, 30 + 4 * y, 128}) samples.push_back(static_cast<std::uint8_t>(v));
    }
  }
  return samples;
}

struct Format {
  const char* name;
  std::function<bool(const std::string& path)> write;
};

const Format kFormats[] = {
    {"a.jpg", [](const std::string& path) { return writeJpeg(path, 64, 48); }},
    {"a.tif",
     [](const std::string& path) {
       TiffPicture p;
       p.width = 64, p.height = 48, p.sample = [](int, int, int) { return 128u; };
       return writeTiff(path, p);
     }},
    {"a.webp",
     [](const std::string& path) {
       const std::string bytes = encodeWebp({64, 48, std::vector<std::uint8_t>(64 * 48 * 4, 200)}, false);
       std::ofstream out(path, std::ios::binary);
       return !bytes.empty() && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good();
     }},
    {"a.heic",
     [](const std::string& path) {
       HeicPicture p;
       p.width = 63, p.height = 47, p.samples = rampRgb(63, 47);
       return writeHeic(path, p);
     }},
};

TEST(ShootingData, ReadsWhatExiftoolWroteIntoEveryFormat) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    TempDir dir;
    const std::string path = dir.file(format.name);
    ASSERT_TRUE(format.write(path));
    ASSERT_TRUE(tagged(path, kCameraTags));
    const ShootingData d = readShootingData(path);
    EXPECT_EQ(d.make, "PICSORT");
    EXPECT_EQ(d.model, "PICSORT X1");
    EXPECT_EQ(d.lens, "PS 35mm F2.8");
    ASSERT_TRUE(d.exposureSeconds && d.fNumber && d.iso && d.focalLengthMm && d.focalLength35mm && d.exposureBiasEv);
    // libtiff keeps rationals as floats: close to what was written, not exactly it.
    EXPECT_NEAR(*d.exposureSeconds, 1.0 / 250, 1e-7);
    EXPECT_NEAR(*d.fNumber, 2.8, 1e-6);
    EXPECT_EQ(*d.iso, 400);
    EXPECT_NEAR(*d.focalLengthMm, 35, 1e-6);
    EXPECT_EQ(*d.focalLength35mm, 52);
    EXPECT_NEAR(*d.exposureBiasEv, 0.7, 1e-6);
    EXPECT_EQ(d.taken, (TakenAt{2026, 5, 3, 14, 22, 5}));
    EXPECT_FALSE(d.sensorSize) << "only a RAW file's sensor is told apart from the picture";
    EXPECT_EQ(d.fileBytes, std::uint64_t(TempDir::read(path).size()));
  }
}

// A value missing from the file, or recorded as zero where zero means "not
// known", is left out; a recorded compensation of 0 EV is a value.
TEST(ShootingData, LeavesOutWhatTheFileDoesNotSay) {
  TempDir dir;
  const std::string path = dir.file("IMG_0001.JPG");
  ASSERT_TRUE(writeJpeg(path, 32, 32));
  ASSERT_TRUE(tagged(path, {"-Model=PICSORT X1", "-ExposureTime=0", "-FNumber=0", "-ExposureCompensation=0",
                            "-DateTimeOriginal=0000:00:00 00:00:00"}));
  const ShootingData d = readShootingData(path);
  EXPECT_EQ(d.make, "");
  EXPECT_EQ(d.model, "PICSORT X1");
  EXPECT_EQ(d.lens, "");
  EXPECT_FALSE(d.exposureSeconds);
  EXPECT_FALSE(d.fNumber);
  EXPECT_FALSE(d.iso);
  EXPECT_FALSE(d.focalLengthMm);
  EXPECT_FALSE(d.focalLength35mm);
  ASSERT_TRUE(d.exposureBiasEv);
  EXPECT_EQ(*d.exposureBiasEv, 0);
  EXPECT_FALSE(d.taken);
}

// Files that record nothing, or cannot be read as what they claim, give their size and nothing else.
TEST(ShootingData, FilesWithoutMetadataGiveOnlyTheirSize) {
  TempDir dir;
  const std::string plain = dir.file("plain.jpg");
  ASSERT_TRUE(writeJpeg(plain, 16, 16));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain.jpg", TempDir::read(plain)},
      {"cut.jpg", TempDir::read(plain).substr(0, 3)},
      {"not.heic", std::string("\0\0\0\x18"
                               "ftypheic",
                               12) +
                       std::string(40, '\xFF')},
      {"cut.webp", std::string("RIFF\xFF\xFF\xFF\x7FWEBPEXIF\xFF\xFF\xFF\x7F", 20)},
      {"bad.tif", std::string("II*\0\xFF\xFF\xFF\x7F", 8)},
      {"bad.dng", std::string("II*\0\x08\0\0\0", 8) + std::string(64, '\0')},
      {"empty.jpg", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write(c.name, c.bytes);
    const ShootingData d = readShootingData(path);
    EXPECT_TRUE(d.recordsNothing());
    EXPECT_EQ(d.fileBytes, std::uint64_t(c.bytes.size()));
  }
  EXPECT_FALSE(readShootingData(dir.file("gone.jpg")).fileBytes);
  EXPECT_FALSE(readShootingData(dir.path()).fileBytes) << "a folder is not a picture";
}

// The hostile files (huge claims in a few bytes, sparse giants) are read for
// their metadata without a crash, a long wait or an invented value.
TEST(ShootingData, HostileFilesGiveNothingInvented) {
  TempDir dir;
  for (const HostileFile& file : hostileFiles()) {
    SCOPED_TRACE(file.name);
    const std::string path = writeHostileFile(dir.path(), file);
    ASSERT_FALSE(path.empty());
    const ShootingData d = readShootingData(path);
    EXPECT_TRUE(d.fileBytes.has_value());
    // None of them records an exposure: whatever a reader found would be made up of the damage.
    EXPECT_FALSE(d.exposureSeconds || d.fNumber || d.iso || d.focalLengthMm || d.focalLength35mm || d.exposureBiasEv ||
                 d.taken);
  }
}

// A camera RAW file: LibRaw's own fields, the sensor's size, and no
// compensation (LibRaw does not read one), rather than an invented 0 EV.
TEST(ShootingData, RawFilesGiveLibRawsFieldsAndTheSensorSize) {
  TempDir dir;
  const std::string path = dir.file("IMG_0035.DNG");
  DngPicture dng;
  dng.rawWidth = 96, dng.rawHeight = 64, dng.previewWidth = 48, dng.previewHeight = 32;
  graphics::Dib preview = patternPicture(48, 32);
  ASSERT_TRUE(graphics::encodeJpeg(preview, 90, dng.previewJpeg).ok());
  ASSERT_TRUE(writeDng(path, dng));
  ASSERT_TRUE(tagged(path, kCameraTags));
  const ShootingData d = readShootingData(path);
  EXPECT_EQ(d.make, "PICSORT");
  EXPECT_EQ(d.model, "X1") << "LibRaw's model leaves out the make";
  EXPECT_EQ(shooting::cameraName(d.make, d.model), "PICSORT X1");
  EXPECT_EQ(d.lens, "PS 35mm F2.8");
  ASSERT_TRUE(d.exposureSeconds && d.fNumber && d.iso && d.focalLengthMm);
  EXPECT_NEAR(*d.exposureSeconds, 1.0 / 250, 1e-7);
  EXPECT_NEAR(*d.fNumber, 2.8, 1e-6);
  EXPECT_EQ(*d.iso, 400);
  EXPECT_NEAR(*d.focalLengthMm, 35, 1e-6);
  EXPECT_EQ(d.focalLength35mm, 52);
  EXPECT_FALSE(d.exposureBiasEv);
  EXPECT_EQ(d.taken, (TakenAt{2026, 5, 3, 14, 22, 5}));
  EXPECT_EQ(d.sensorSize, (PixelSize{96, 64}));
}

}  // namespace
}  // namespace picsort::testing
