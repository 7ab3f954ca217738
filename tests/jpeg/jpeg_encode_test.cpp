// Encoding pictures of every depth as JPEG with a quality factor.
#include <gtest/gtest.h>

#include <cerrno>

#include "graphics/jpeg_codec.h"
#include "tests/jpeg/jpeg_test_pictures.h"
#include "tests/support/temp_dir.h"

namespace picsort::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of `bitCount` bits in flat blocks of two colours that every depth
// holds exactly (0x2142C6 and 0xE7A521 are 5-5-5 values widened to 8 bits).
Dib blocks(int bitCount) {
  Dib d;
  EXPECT_TRUE(d.create(32, 32, bitCount));
  if (bitCount <= 8) {
    std::vector<std::uint32_t> palette(std::size_t{1} << bitCount, 0x808080);
    palette[0] = 0x2142C6;
    palette[1] = 0xE7A521;
    d.setPalette(palette);
  }
  for (int y = 0; y < 32; ++y) {
    std::uint8_t* row = d.mutableRow(y);
    for (int x = 0; x < 32; ++x) {
      const bool second = (x / 16 + y / 16) % 2 == 1;
      switch (bitCount) {
        case 1:
          if (second) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
          break;
        case 4:
          if (second) row[x / 2] |= static_cast<std::uint8_t>((x % 2) ? 0x01 : 0x10);
          break;
        case 8:
          row[x] = second ? 1 : 0;
          break;
        case 16: {
          const unsigned v = second ? (28u << 10 | 20u << 5 | 4u) : (4u << 10 | 8u << 5 | 24u);
          row[2 * x] = static_cast<std::uint8_t>(v);
          row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        default: {
          const int step = bitCount / 8;
          row[step * x] = second ? 0x21 : 0xC6;
          row[step * x + 1] = second ? 0xA5 : 0x42;
          row[step * x + 2] = second ? 0xE7 : 0x21;
        }
      }
    }
  }
  return d;
}

class JpegEncodeDepth : public ::testing::TestWithParam<int> {};

// Every depth reaches libjpeg as the same B,G,R samples, so the files are equal.
TEST_P(JpegEncodeDepth, EncodesLikeTheFullColourPicture) {
  Bytes file, reference;
  const JpegResult r = encodeJpeg(blocks(GetParam()), 90, file);
  ASSERT_TRUE(r.ok()) << r.detail;
  ASSERT_TRUE(encodeJpeg(blocks(24), 90, reference).ok());
  EXPECT_EQ(file, reference);
}

TEST(JpegEncode, DecodesToNearColours) {
  const Dib source = blocks(24);
  Bytes file;
  ASSERT_TRUE(encodeJpeg(source, 90, file).ok());
  Dib back;
  ASSERT_TRUE(decodeJpeg(file, {}, back).ok());
  EXPECT_EQ(back.width(), 32);
  EXPECT_EQ(back.height(), 32);
  EXPECT_LT(testing::meanColourError(back, source), 6.0);  // chroma is subsampled and smoothed at the edges
}

INSTANTIATE_TEST_SUITE_P(Depths, JpegEncodeDepth, ::testing::Values(1, 4, 8, 16, 32));

TEST(JpegEncode, QualityIsTheLibrarysFactorClamped) {
  const Dib source = testing::gradient(128, 96);
  Bytes low, high, belowZero, zero, aboveHundred, hundred;
  ASSERT_TRUE(encodeJpeg(source, 10, low).ok());
  ASSERT_TRUE(encodeJpeg(source, 90, high).ok());
  EXPECT_LT(low.size(), high.size());
  ASSERT_TRUE(encodeJpeg(source, -5, belowZero).ok());
  ASSERT_TRUE(encodeJpeg(source, 0, zero).ok());
  EXPECT_EQ(belowZero, zero);
  ASSERT_TRUE(encodeJpeg(source, 150, aboveHundred).ok());
  ASSERT_TRUE(encodeJpeg(source, 100, hundred).ok());
  EXPECT_EQ(aboveHundred, hundred);
}

TEST(JpegEncode, EmptyPictureIsRefused) {
  Bytes file;
  EXPECT_EQ(encodeJpeg(Dib(), 80, file).status, JpegStatus::EmptyPicture);
  EXPECT_TRUE(file.empty());
}

TEST(JpegEncode, WritesFilesAndReportsErrno) {
  testing::TempDir dir;
  const Dib source = testing::gradient(40, 30);
  ASSERT_TRUE(encodeJpeg(source, 80, dir.file("out.jpg")).ok());
  Bytes inMemory;
  ASSERT_TRUE(encodeJpeg(source, 80, inMemory).ok());
  const std::string written = testing::TempDir::read(dir.file("out.jpg"));
  EXPECT_EQ(Bytes(written.begin(), written.end()), inMemory);
  const JpegResult r = encodeJpeg(source, 80, dir.file("missing/out.jpg"));
  EXPECT_EQ(r.status, JpegStatus::IoError);
  EXPECT_EQ(r.sysError, ENOENT);
}

}  // namespace
}  // namespace picsort::graphics
