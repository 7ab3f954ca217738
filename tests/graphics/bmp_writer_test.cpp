// Writing pictures as BMP files and reading them back.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "graphics/bmp_codec.h"
#include "tests/support/temp_dir.h"

namespace picsort::graphics {
namespace {

std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// A 7 × 3 picture (odd width, so rows are padded) with distinct bytes and,
// up to 8 bits, a table of distinct colours.
Dib patterned(int bitCount) {
  Dib d;
  EXPECT_TRUE(d.create(7, 3, bitCount));
  const std::size_t used = (7u * bitCount + 7) / 8;
  for (int y = 0; y < 3; ++y) {
    std::uint8_t* row = d.mutableRow(y);
    for (std::size_t i = 0; i < used; ++i) row[i] = static_cast<std::uint8_t>(y * 31 + i * 7 + 1);
    if (bitCount == 32)
      for (int x = 0; x < 7; ++x) row[4 * x + 3] = 0;
  }
  if (bitCount <= 8) {
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < (1u << bitCount); ++i) palette.push_back((i * 0x010203u) & 0xFFFFFF);
    d.setPalette(palette);
  }
  return d;
}

class BmpRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(BmpRoundTrip, HeadersDescribeThePictureAndReadBackIdentical) {
  const Dib picture = patterned(GetParam());
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(writeBmp(picture, file).ok());
  const std::size_t colours = picture.bitCount() <= 8 ? (std::size_t{1} << picture.bitCount()) : 0;
  ASSERT_GE(file.size(), 54u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(word(file, 2), file.size());
  EXPECT_EQ(word(file, 10), 54 + 4 * colours);
  EXPECT_EQ(word(file, 14), 40u);
  EXPECT_EQ(word(file, 18), 7u);
  EXPECT_EQ(word(file, 22), 3u);  // positive: bottom-up rows
  EXPECT_EQ(file[28], GetParam());
  EXPECT_EQ(word(file, 30), 0u);
  EXPECT_EQ(word(file, 46), colours);
  EXPECT_EQ(file.size(), 54 + 4 * colours + picture.imageSize());

  Dib back;
  ASSERT_TRUE(readBmp(file, back).ok());
  EXPECT_EQ(back.bitCount(), picture.bitCount());
  EXPECT_EQ(back.palette(), picture.palette());
  ASSERT_EQ(back.imageSize(), picture.imageSize());
  EXPECT_EQ(std::memcmp(back.bits(), picture.bits(), picture.imageSize()), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpRoundTrip, ::testing::Values(1, 4, 8, 16, 24, 32));

TEST(BmpWrite, ShortColourTableIsWrittenAsItIs) {
  Dib picture;
  ASSERT_TRUE(picture.create(2, 1, 8));
  picture.setPalette({0x102030, 0x405060, 0x708090});
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(writeBmp(picture, file).ok());
  EXPECT_EQ(word(file, 46), 3u);
  Dib back;
  ASSERT_TRUE(readBmp(file, back).ok());
  EXPECT_EQ(back.palette(), picture.palette());
}

TEST(BmpWrite, EmptyPictureIsRefused) {
  std::vector<std::uint8_t> file;
  EXPECT_EQ(writeBmp(Dib(), file).status, BmpStatus::EmptyPicture);
  EXPECT_TRUE(file.empty());
}

TEST(BmpFile, WritesAndReadsByPath) {
  testing::TempDir dir;
  const Dib picture = patterned(24);
  ASSERT_TRUE(writeBmp(picture, dir.file("a.bmp")).ok());
  Dib back;
  ASSERT_TRUE(readBmp(dir.file("a.bmp"), back).ok());
  EXPECT_EQ(std::memcmp(back.bits(), picture.bits(), picture.imageSize()), 0);
}

TEST(BmpFile, ReportsErrno) {
  testing::TempDir dir;
  Dib picture;
  BmpResult r = readBmp(dir.file("missing.bmp"), picture);
  EXPECT_EQ(r.status, BmpStatus::IoError);
  EXPECT_EQ(r.sysError, ENOENT);
  r = writeBmp(patterned(8), dir.file("no/such/folder.bmp"));
  EXPECT_EQ(r.status, BmpStatus::IoError);
  EXPECT_EQ(r.sysError, ENOENT);
  r = readBmp(dir.path(), picture);
  EXPECT_EQ(r.status, BmpStatus::IoError);
  EXPECT_EQ(r.sysError, EISDIR);
}

// A write that runs out of room (here the file-size limit) reports the errno
// and leaves no half-written file.
TEST(BmpFile, FailedWriteLeavesNoFile) {
  testing::TempDir dir;
  Dib big;
  ASSERT_TRUE(big.create(300, 300, 24));
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const BmpResult r = writeBmp(big, dir.file("big.bmp"));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(r.status, BmpStatus::IoError);
  EXPECT_EQ(r.sysError, EFBIG);
  EXPECT_NE(access(dir.file("big.bmp").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace picsort::graphics
