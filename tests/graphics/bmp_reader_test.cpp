// Decoding hand-made BMP files of every supported layout, and refusing bad ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/bmp_codec.h"
#include "tests/graphics/allocation_probe.h"
#include "tests/graphics/bmp_bytes.h"

namespace picsort::graphics {
namespace {

using testing::BmpSpec;
using testing::build;
using testing::Bytes;
using testing::words32;
using Grid = std::vector<std::vector<std::uint32_t>>;  // 0x00RRGGBB, top row first

std::vector<std::uint32_t> greys(int n) {
  std::vector<std::uint32_t> p;
  for (int i = 0; i < n; ++i) p.push_back(static_cast<std::uint32_t>(i) * 0x010101u);
  return p;
}

std::vector<std::uint32_t> nibbleGreys() {
  std::vector<std::uint32_t> p;
  for (std::uint32_t i = 0; i < 16; ++i) p.push_back(i * 0x111111u);
  return p;
}

Grid gridOf(const Dib& d) {
  Grid g(d.height(), std::vector<std::uint32_t>(d.width()));
  for (int y = 0; y < d.height(); ++y)
    for (int x = 0; x < d.width(); ++x) g[y][x] = d.pixel(x, y);
  return g;
}

struct DecodeCase {
  std::string name;
  BmpSpec layout;
  int bitCount;  // depth of the decoded picture
  Grid pixels;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

BmpSpec layout(std::uint32_t headerSize, int w, int h, int bits, std::uint32_t compression, Bytes pixels) {
  BmpSpec s;
  s.headerSize = headerSize;
  s.width = w;
  s.height = h;
  s.bitCount = static_cast<std::uint16_t>(bits);
  s.compression = compression;
  s.pixels = std::move(pixels);
  return s;
}

template <typename F>
BmpSpec with(BmpSpec s, F change) {
  change(s);
  return s;
}

std::vector<DecodeCase> decodeCases() {
  const std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
  return {
      {"OneBitPaddedRows",
       with(layout(40, 10, 2, 1, 0, {0xAA, 0x80, 0, 0, 0xFF, 0xC0, 0, 0}),
            [&](BmpSpec& s) {
              s.palette = {R, B};
            }),
       1,
       {{B, B, B, B, B, B, B, B, B, B}, {B, R, B, R, B, R, B, R, B, R}}},
      {"FourBit",
       with(layout(40, 3, 2, 4, 0, {0x12, 0x30, 0, 0, 0xF0, 0xE0, 0, 0}), [](BmpSpec& s) { s.palette = nibbleGreys(); }),
       4,
       {{0xFFFFFF, 0x000000, 0xEEEEEE}, {0x111111, 0x222222, 0x333333}}},
      {"EightBitShortTable",
       with(layout(40, 3, 1, 8, 0, {2, 1, 0, 0}),
            [](BmpSpec& s) {
              s.colourCount = 3;
              s.palette = {0x112233, 0x445566, 0x778899};
            }),
       8,
       {{0x778899, 0x445566, 0x112233}}},
      {"EightBitTopDown",
       with(layout(40, 2, -2, 8, 0, {1, 0, 0, 0, 0, 1, 0, 0}),
            [](BmpSpec& s) {
              s.colourCount = 2;
              s.palette = {0x000000, 0xFFFFFF};
            }),
       8,
       {{0xFFFFFF, 0x000000}, {0x000000, 0xFFFFFF}}},
      {"SixteenBit555", layout(40, 2, 1, 16, 0, {0x00, 0x7C, 0x1F, 0x00}), 16, {{R, B}}},
      {"SixteenBitFields565",
       with(layout(40, 3, 1, 16, 3, {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x84, 0, 0}),
            [](BmpSpec& s) {
              s.masks = words32({0xF800, 0x07E0, 0x001F});
            }),
       24,
       {{R, G, 0x848284}}},
      {"SixteenBitFields555StaysSixteen",
       with(layout(40, 1, 1, 16, 3, {0xE0, 0x03, 0, 0}),
            [](BmpSpec& s) {
              s.masks = words32({0x7C00, 0x03E0, 0x1F});
            }),
       16,
       {{G}}},
      {"TwentyFourBit", layout(40, 1, 2, 24, 0, {1, 2, 3, 0, 10, 11, 12, 0}), 24, {{0x0C0B0A}, {0x030201}}},
      {"ThirtyTwoBit", layout(40, 2, 1, 32, 0, {1, 2, 3, 0xFF, 4, 5, 6, 0xFF}), 32, {{0x030201, 0x060504}}},
      {"ThirtyTwoBitFieldsInV5Header",
       with(layout(124, 1, 1, 32, 3, {0x11, 0x22, 0x33, 0x44}),
            [](BmpSpec& s) {
              s.masks = words32({0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000});
            }),
       32,
       {{0x112233}}},
      {"ThirtyTwoBitFieldsAfterInfoHeader",
       with(layout(40, 1, 1, 32, 3, {0x11, 0x22, 0x33, 0x44}),
            [](BmpSpec& s) {
              s.masks = words32({0xFF0000, 0xFF00, 0xFF});
            }),
       32,
       {{0x332211}}},
      {"CoreHeaderThreeByteTable",
       with(layout(12, 2, 1, 8, 0, {5, 255, 0, 0}),
            [](BmpSpec& s) {
              for (std::uint32_t i = 0; i < 256; ++i) s.palette.push_back(i << 16 | i);
            }),
       8,
       {{0x050005, 0xFF00FF}}},
      {"V4Header", layout(108, 1, 1, 24, 0, {1, 2, 3, 0}), 24, {{0x030201}}},
      {"OffsetInsideColourTable",
       with(layout(40, 2, 1, 8, 0, {1, 0, 0, 0}),
            [](BmpSpec& s) {
              s.colourCount = 2;
              s.palette = {0x0000FF, 0x00FF00};
              s.offBits = 54;
            }),
       8,
       {{G, B}}},
      {"Rle8RunsAbsoluteDelta",
       with(layout(40, 4, 3, 8, 1, {3, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 7, 0, 1}),
            [](BmpSpec& s) { s.palette = greys(256); }),
       8,
       {{0, 0x070707, 0x070707, 0}, {0x010101, 0x020202, 0x030303, 0}, {0x050505, 0x050505, 0x050505, 0}}},
      {"Rle8RunClippedAtRowEnd",
       with(layout(40, 4, 2, 8, 1, {255, 9, 0, 0, 1, 4, 0, 1}), [](BmpSpec& s) { s.palette = greys(256); }),
       8,
       {{0x040404, 0, 0, 0}, {0x090909, 0x090909, 0x090909, 0x090909}}},
      {"Rle4RunsAndAbsolute",
       with(layout(40, 5, 2, 4, 2, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}),
            [](BmpSpec& s) { s.palette = nibbleGreys(); }),
       4,
       {{0x333333, 0x444444, 0x555555, 0, 0}, {0x111111, 0x222222, 0x111111, 0x222222, 0x111111}}},
  };
}

class BmpDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, GivesThePixels) {
  const DecodeCase& c = GetParam();
  const Bytes file = build(c.layout);
  Dib picture;
  const BmpResult r = readBmp(file, picture);
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(picture.bitCount(), c.bitCount);
  EXPECT_EQ(gridOf(picture), c.pixels);
}

// Every cut-off copy of a good file is refused, or (when only the last row's
// padding is missing) gives the same picture; it is never read past its end.
TEST_P(BmpDecode, PrefixesAreRefusedOrIdentical) {
  const Bytes file = build(GetParam().layout);
  Dib full;
  ASSERT_TRUE(readBmp(file, full).ok());
  for (std::size_t n = 0; n < file.size(); ++n) {
    const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    Dib picture;
    const BmpResult r = readBmp(prefix, picture);
    if (r.ok()) {
      EXPECT_EQ(gridOf(picture), gridOf(full)) << "prefix " << n;
    } else {
      EXPECT_TRUE(picture.empty());
      EXPECT_THAT(r.status, ::testing::AnyOf(BmpStatus::Truncated, BmpStatus::NotBmp)) << "prefix " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpDecode, ::testing::ValuesIn(decodeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(BmpDecode, ThirtyTwoBitUnusedByteIsZero) {
  Dib picture;
  ASSERT_TRUE(readBmp(build(layout(40, 2, 1, 32, 0, {1, 2, 3, 0xFF, 4, 5, 6, 0x80})), picture).ok());
  EXPECT_EQ(picture.row(0)[3], 0);
  EXPECT_EQ(picture.row(0)[7], 0);
}

TEST(BmpDecode, ReusesTheCallersUnsharedBuffer) {
  const Bytes file = build(layout(40, 1, 2, 24, 0, {1, 2, 3, 0, 10, 11, 12, 0}));
  Dib picture;
  ASSERT_TRUE(readBmp(file, picture).ok());
  const std::uint8_t* before = picture.bits();
  ASSERT_TRUE(readBmp(file, picture).ok());
  EXPECT_EQ(picture.bits(), before);
}

struct RefusalCase {
  std::string name;
  Bytes file;
  BmpStatus status;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

Bytes patched(Bytes b, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t v : bytes) b.at(offset++) = v;
  return b;
}

std::vector<RefusalCase> refusalCases() {
  const Bytes good = build(layout(40, 4, 4, 24, 0, Bytes(48, 7)));
  const Bytes rle = build(with(layout(40, 4, 1, 8, 1, {3, 5}), [](BmpSpec& s) { s.palette = greys(256); }));
  auto paletted = [](int bits, std::uint32_t compression, int height) {
    return with(layout(40, 4, height, bits, compression, Bytes(16, 0)), [](BmpSpec& s) { s.palette = greys(2); });
  };
  return {
      {"Empty", {}, BmpStatus::NotBmp},
      {"WrongSignature", patched(good, 1, {'X'}), BmpStatus::NotBmp},
      {"UnknownHeaderSize", patched(good, 14, {20}), BmpStatus::BadHeader},
      {"Os2V2Header", patched(good, 14, {64}), BmpStatus::Unsupported},
      {"TwoPlanes", patched(good, 26, {2}), BmpStatus::BadHeader},
      {"ZeroWidth", patched(good, 18, {0}), BmpStatus::BadHeader},
      {"NegativeWidth", patched(good, 18, {0xFC, 0xFF, 0xFF, 0xFF}), BmpStatus::BadHeader},
      {"ZeroHeight", patched(good, 22, {0}), BmpStatus::BadHeader},
      {"TwoBitsPerPixel", patched(good, 28, {2}), BmpStatus::Unsupported},
      {"EmbeddedJpeg", patched(good, 30, {4}), BmpStatus::Unsupported},
      {"Rle8AtFourBits", build(paletted(4, 1, 1)), BmpStatus::BadHeader},
      {"BitFieldsAtTwentyFourBits", patched(good, 30, {3}), BmpStatus::BadHeader},
      {"CompressedTopDown", build(paletted(8, 1, -1)), BmpStatus::BadHeader},
      {"MorePixelsThanTheCap", patched(good, 18, {0x01, 0x40, 0, 0, 0x00, 0x40, 0, 0}), BmpStatus::TooLarge},
      {"HeightMinimumInt", patched(good, 22, {0, 0, 0, 0x80}), BmpStatus::TooLarge},
      {"PixelsCutShort", Bytes(good.begin(), good.end() - 4), BmpStatus::Truncated},
      {"RleWithoutEndOfBitmap", rle, BmpStatus::Truncated},
      {"ColourTableCutShort", build(paletted(8, 0, 1)), BmpStatus::Truncated},
      {"OffsetBeyondTheFile", patched(good, 10, {0, 0, 1, 0}), BmpStatus::Truncated},
  };
}

class BmpRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BmpRefusal, ReportsTheReasonAndLeavesNoPicture) {
  Dib picture;
  ASSERT_TRUE(picture.create(2, 2, 24));
  const BmpResult r = readBmp(GetParam().file, picture);
  EXPECT_EQ(r.status, GetParam().status) << r.detail;
  EXPECT_TRUE(picture.empty());
}

INSTANTIATE_TEST_SUITE_P(BadFiles, BmpRefusal, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return info.param.name; });

// A header that promises a huge picture costs nothing: the sizes are checked
// before the buffer is made.
TEST(BmpRefusal, HugeClaimsAllocateNothingLarge) {
  const Bytes atCap = build(layout(40, 16384, 16384, 24, 0, Bytes(64, 0)));
  const Bytes overCap = build(layout(40, 16385, 16384, 24, 0, Bytes(64, 0)));
  Dib picture;
  testing::resetLargestAllocation();
  EXPECT_EQ(readBmp(atCap, picture).status, BmpStatus::Truncated);
  EXPECT_EQ(readBmp(overCap, picture).status, BmpStatus::TooLarge);
  EXPECT_LT(testing::largestAllocation(), std::size_t{1} << 16);
}

}  // namespace
}  // namespace picsort::graphics
