// Decoding JPEGs at full size: depths, colour spaces, damage, progress, limits.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "tests/graphics/allocation_probe.h"
#include "tests/jpeg/jpeg_fixtures.h"
#include "tests/jpeg/jpeg_test_pictures.h"
#include "tests/support/metadata_pictures.h"
#include "tests/support/temp_dir.h"

namespace picsort::graphics {
namespace {

using testing::Bytes;
using testing::FixtureSpace;

Bytes encoded(const Dib& picture, int quality = 95) {
  Bytes out;
  EXPECT_TRUE(encodeJpeg(picture, quality, out).ok());
  return out;
}

struct OptionCase {
  std::string name;
  JpegOptions options;
  int bitCount;
  double maxError;
  friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }
};

class JpegOptionsDecode : public ::testing::TestWithParam<OptionCase> {};

TEST_P(JpegOptionsDecode, GivesTheDepthAndNearColours) {
  const Dib source = testing::gradient(64, 48);
  Dib picture;
  const JpegResult r = decodeJpeg(encoded(source), GetParam().options, picture);
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(picture.width(), 64);
  EXPECT_EQ(picture.height(), 48);
  EXPECT_EQ(picture.bitCount(), GetParam().bitCount);
  if (picture.bitCount() == 8) {
    EXPECT_GT(picture.palette().size(), 16u);
    EXPECT_LE(picture.palette().size(), 236u);
  }
  EXPECT_LT(testing::meanColourError(picture, source), GetParam().maxError);
}

INSTANTIATE_TEST_SUITE_P(Options, JpegOptionsDecode,
                         // Ordered dithering trades per-pixel error for speed, hence its wide bound.
                         ::testing::Values(OptionCase{"FullColourQuality", {false, false}, 24, 2.0},
                                           OptionCase{"FullColourSpeed", {false, true}, 24, 3.0},
                                           OptionCase{"EightBitQuality", {true, false}, 8, 8.0},
                                           OptionCase{"EightBitSpeed", {true, true}, 8, 25.0}),
                         [](const auto& info) { return info.param.name; });

TEST(JpegDecode, GreyBecomesEightBitGrey) {
  for (const bool eightBit : {false, true}) {
    Dib picture;
    const JpegResult r =
        decodeJpeg(testing::makeFixtureJpeg(16, 8, FixtureSpace::Grey, {90}), JpegOptions{eightBit, false}, picture);
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(picture.bitCount(), 8);
    ASSERT_EQ(picture.palette().size(), 256u);
    for (std::uint32_t i = 0; i < 256; ++i) ASSERT_EQ(picture.palette()[i], i * 0x010101u);
    EXPECT_LT(testing::meanColourError(picture, 0x5A5A5A), 1.5);
  }
}

struct InkCase {
  std::string name;
  FixtureSpace space;
  std::vector<std::uint8_t> samples;  // as stored in the file
  friend void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }
};

class JpegInkDecode : public ::testing::TestWithParam<InkCase> {};

// Every fixture stores the colour R 200, G 100, B 50 in its own convention.
TEST_P(JpegInkDecode, BecomesTheRightColour) {
  Dib picture;
  const JpegResult r = decodeJpeg(testing::makeFixtureJpeg(16, 16, GetParam().space, GetParam().samples), {}, picture);
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(picture.bitCount(), 24);
  EXPECT_LT(testing::meanColourError(picture, 0xC86432), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Inks, JpegInkDecode,
                         ::testing::Values(InkCase{"AdobeInvertedCmyk", FixtureSpace::CmykAdobe, {200, 100, 50, 255}},
                                           InkCase{"PlainCmyk", FixtureSpace::CmykPlain, {55, 155, 205, 0}},
                                           InkCase{"AdobeYcck", FixtureSpace::YcckAdobe, {200, 100, 50, 255}}),
                         [](const auto& info) { return info.param.name; });

struct DamageCase {
  std::string name;
  Bytes bytes;
  JpegStatus status;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<DamageCase> damageCases() {
  const Bytes good = encoded(testing::gradient(64, 48));
  Bytes garbage(600);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  Bytes noSoi = good;
  noSoi[1] = 0x00;
  return {
      {"Empty", {}, JpegStatus::Corrupt},
      {"Garbage", garbage, JpegStatus::Corrupt},
      {"NoStartMarker", noSoi, JpegStatus::Corrupt},
      {"HeadersOnly", Bytes(good.begin(), good.begin() + 150), JpegStatus::Truncated},
      {"HalfTheData", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
       JpegStatus::Truncated},
      {"HalfAProgressiveFile",
       [] {
         const Bytes p = testing::makeFixtureJpeg(64, 64, FixtureSpace::Grey, {77}, 64);
         return Bytes(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(p.size() / 2));
       }(),
       JpegStatus::Truncated},
  };
}

class JpegDamage : public ::testing::TestWithParam<DamageCase> {};

// Damaged data is reported, the picture is left empty (and, under the leak
// checker, nothing of libjpeg's is left behind).
TEST_P(JpegDamage, IsReportedAndLeavesNoPicture) {
  Dib picture;
  ASSERT_TRUE(picture.create(4, 4, 24));
  const JpegResult r = decodeJpeg(GetParam().bytes, {}, picture);
  EXPECT_EQ(r.status, GetParam().status) << r.detail;
  EXPECT_FALSE(r.detail.empty());
  EXPECT_TRUE(picture.empty());
}

INSTANTIATE_TEST_SUITE_P(Damaged, JpegDamage, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return info.param.name; });

struct ProgressLog {
  std::vector<std::pair<JpegStage, int>> events;
  JpegProgress callback() {
    return [this](JpegStage stage, int percent) { events.emplace_back(stage, percent); };
  }
};

void expectWellFormed(const ProgressLog& log, bool succeeded) {
  ASSERT_GE(log.events.size(), 2u);
  EXPECT_EQ(log.events.front().first, JpegStage::Start);
  EXPECT_EQ(log.events.back().first, JpegStage::End);
  // Accepted once, before any row, whenever the decode got past its checks.
  std::size_t first = 1;
  if (log.events[1].first == JpegStage::Accepted) ++first;
  if (succeeded) {
    EXPECT_EQ(first, 2u);
  }
  int last = -1;
  for (std::size_t i = first; i + 1 < log.events.size(); ++i) {
    EXPECT_EQ(log.events[i].first, JpegStage::Running);
    EXPECT_GT(log.events[i].second, last);
    EXPECT_LE(log.events[i].second, 100);
    last = log.events[i].second;
  }
  EXPECT_EQ(last == 100, succeeded);
}

TEST(JpegProgress, RisesToOneHundred) {
  const Bytes file = encoded(testing::gradient(256, 256));
  for (const JpegOptions options : {JpegOptions{false, false}, JpegOptions{true, false}, JpegOptions{true, true}}) {
    ProgressLog log;
    Dib picture;
    ASSERT_TRUE(decodeJpeg(file, options, picture, log.callback()).ok());
    expectWellFormed(log, true);
    EXPECT_GT(log.events.size(), 4u) << "intermediate steps reported";
  }
}

TEST(JpegProgress, EndsAlsoOnFailure) {
  const Bytes file = encoded(testing::gradient(256, 256));
  ProgressLog log;
  Dib picture;
  // Cut inside the tables: there is no picture to show.
  EXPECT_FALSE(decodeJpeg(Bytes(file.begin(), file.begin() + 300), {}, picture, log.callback()).ok());
  expectWellFormed(log, false);
}

TEST(JpegLimits, ScanCountIsCapped) {
  Dib picture;
  JpegResult r = decodeJpeg(testing::makeFixtureJpeg(16, 16, FixtureSpace::Grey, {77}, 64), {}, picture);
  EXPECT_TRUE(r.ok()) << r.detail;
  r = decodeJpeg(testing::makeFixtureJpeg(16, 16, FixtureSpace::Grey, {77}, testing::kLongestScript), {}, picture);
  EXPECT_EQ(r.status, JpegStatus::TooManyScans);
  EXPECT_TRUE(picture.empty());
}

TEST(JpegLimits, HugeFrameIsRefusedBeforeAllocating) {
  const Bytes huge = testing::withFrameSize(encoded(testing::gradient(16, 16)), 60000, 60000);
  Dib picture;
  testing::resetLargestAllocation();
  EXPECT_EQ(decodeJpeg(huge, {}, picture).status, JpegStatus::TooLarge);
  EXPECT_EQ(decodeJpegScaled(huge, fixedJpegScale(8), picture).status, JpegStatus::TooLarge);
  EXPECT_LT(testing::largestAllocation(), std::size_t{1} << 20);
}

TEST(JpegBuffers, UnsharedBufferIsReused) {
  const Bytes file = encoded(testing::gradient(64, 48));
  Dib picture;
  ASSERT_TRUE(decodeJpeg(file, {}, picture).ok());
  const std::uint8_t* before = picture.bits();
  ASSERT_TRUE(decodeJpeg(file, {}, picture).ok());
  EXPECT_EQ(picture.bits(), before);
}

TEST(JpegBuffers, CopiesKeepTheirPixels) {
  Dib picture;
  ASSERT_TRUE(decodeJpeg(encoded(testing::gradient(64, 48)), {}, picture).ok());
  const Dib shown = picture;
  const std::vector<std::uint8_t> shownBytes(shown.bits(), shown.bits() + shown.imageSize());
  Dib black;
  ASSERT_TRUE(black.create(64, 48, 24));
  ASSERT_TRUE(decodeJpeg(encoded(black), {}, picture).ok());
  EXPECT_FALSE(picture.sharesPixelsWith(shown));
  EXPECT_EQ(std::memcmp(shown.bits(), shownBytes.data(), shownBytes.size()), 0);
  EXPECT_LT(testing::meanColourError(picture, 0x000000), 1.0);
}

TEST(JpegFile, DecodesByPathAndReportsErrno) {
  testing::TempDir dir;
  const Dib source = testing::gradient(32, 16);
  ASSERT_TRUE(encodeJpeg(source, 90, dir.file("a.jpg")).ok());
  Dib picture;
  ASSERT_TRUE(decodeJpeg(dir.file("a.jpg"), {}, picture).ok());
  EXPECT_LT(testing::meanColourError(picture, source), 3.0);
  ASSERT_TRUE(decodeJpegScaled(dir.file("a.jpg"), fixedJpegScale(2), picture).ok());
  EXPECT_EQ(picture.width(), 16);
  const JpegResult r = decodeJpeg(dir.file("missing.jpg"), {}, picture);
  EXPECT_EQ(r.status, JpegStatus::IoError);
  EXPECT_EQ(r.sysError, ENOENT);
  EXPECT_TRUE(picture.empty());
}

// Bytes this process has read from files so far (the kernel's count of read and pread).
std::uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// A small picture behind a megabyte of other segments: the file is far bigger
// than its picture, so holding it whole would be the largest allocation.
TEST(JpegFile, IsReadOnceInChunksNeverWhole) {
  testing::TempDir dir;
  const Dib source = testing::gradient(64, 48);
  std::vector<testing::Segment> padding(16, testing::Segment{0xE3, Bytes(65000, 0x5A)});
  const Bytes file = testing::withSegments(encoded(source), padding);
  const std::string path = dir.file("padded.jpg");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  Dib picture;
  testing::resetLargestAllocation();
  const std::uint64_t before = bytesReadSoFar();
  ASSERT_TRUE(decodeJpeg(path, {}, picture).ok());
  const std::uint64_t read = bytesReadSoFar() - before;
  EXPECT_LT(testing::meanColourError(picture, source), 3.0);
  EXPECT_LT(testing::largestAllocation(), file.size() / 2);
  EXPECT_GE(read, file.size());
  EXPECT_LT(read, file.size() + 4096) << "read more than once";
}

// Noise, which compresses badly: a file of a few megabytes from a small picture.
Dib noisePicture(int width, int height) {
  Dib picture;
  EXPECT_TRUE(picture.create(width, height, 24));
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.mutableRow(y);
    for (int i = 0; i < width * 3; ++i) {
      state = state * 1664525u + 1013904223u;
      row[i] = static_cast<std::uint8_t>(state >> 24);
    }
  }
  return picture;
}

// A cut anywhere in the scan, in the first chunk read or far beyond it, shows
// the blocks before the cut as a whole file does and libjpeg's flat grey
// after it, marked incomplete, by path as in memory; a file that lacks only
// its end marker is whole.
TEST(JpegFile, CutInTheScanShowsTheRowsRead) {
  testing::TempDir dir;
  const Bytes whole = encoded(noisePicture(1200, 1000), 95);
  ASSERT_GT(whole.size(), std::size_t{1} << 20);
  Dib reference;
  ASSERT_TRUE(decodeJpeg(whole, {}, reference).ok());
  const auto sameBlock = [&reference](const Dib& picture, int x0, int y0) {
    for (int y = y0; y < y0 + 8; ++y) {
      for (int x = x0; x < x0 + 8; ++x) {
        if (picture.pixel(x, y) != reference.pixel(x, y)) return false;
      }
    }
    return true;
  };
  const struct {
    std::size_t cut;
    int lastWholeRow;  // a row of 16-row blocks the cut leaves whole, or -1 for only the first block
  } cases[] = {{5000, -1}, {300000, 64}, {whole.size() * 3 / 4, 512}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cut at " << c.cut);
    const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.cut));
    const std::string path = dir.file("cut.jpg");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
    for (const bool byPath : {true, false}) {
      Dib picture;
      const JpegResult r = byPath ? decodeJpeg(path, {}, picture) : decodeJpeg(part, {}, picture);
      ASSERT_TRUE(r.ok()) << r.detail;
      EXPECT_TRUE(r.incomplete);
      ASSERT_EQ(picture.width(), 1200);
      ASSERT_EQ(picture.height(), 1000);
      EXPECT_TRUE(sameBlock(picture, 0, 0));
      if (c.lastWholeRow >= 0) {
        EXPECT_TRUE(sameBlock(picture, 1192, c.lastWholeRow));
      }
      for (int x = 0; x < 1200; x += 7) ASSERT_EQ(picture.pixel(x, 999), 0x808080u) << "x " << x;
    }
  }
  Dib picture;
  const JpegResult endless = decodeJpeg(Bytes(whole.begin(), whole.end() - 2), {}, picture);
  ASSERT_TRUE(endless.ok());
  EXPECT_FALSE(endless.incomplete);
  EXPECT_TRUE(sameBlock(picture, 1192, 992));
}

}  // namespace
}  // namespace picsort::graphics
