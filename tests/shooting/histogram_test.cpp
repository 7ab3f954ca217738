// The histogram and the clip mask of a decoded picture.
#include "graphics/histogram.h"

#include <gtest/gtest.h>

#include <numeric>

namespace picsort::graphics {
namespace {

Dib flat(int width, int height, int bitCount, std::uint32_t colour) {
  Dib picture;
  EXPECT_TRUE(picture.create(width, height, bitCount));
  if (bitCount == 8) {
    picture.setPalette({colour});
    return picture;  // every index 0
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = picture.mutableRow(y);
    for (int x = 0; x < width; ++x, p += bitCount / 8) {
      p[0] = colour & 0xFF, p[1] = (colour >> 8) & 0xFF, p[2] = (colour >> 16) & 0xFF;
    }
  }
  return picture;
}

// The one bin that holds every count, or -1 when the counts are spread.
int singleBin(const Levels& levels, std::uint64_t pixels) {
  for (int i = 0; i < 256; ++i) {
    if (levels[i] == pixels) return i;
    if (levels[i] != 0) return -1;
  }
  return -1;
}

TEST(Histogram, AFlatPictureIsASingleBinAtEveryDepth) {
  for (const int depth : {8, 24, 32}) {
    SCOPED_TRACE(depth);
    const Dib picture = flat(37, 11, depth, 0x806040);  // odd width: the row padding is not counted
    const Histogram h = tonesOf(picture).histogram;
    EXPECT_EQ(h.pixels, 37u * 11u);
    EXPECT_EQ(singleBin(h.red, h.pixels), 0x80);
    EXPECT_EQ(singleBin(h.green, h.pixels), 0x60);
    EXPECT_EQ(singleBin(h.blue, h.pixels), 0x40);
    EXPECT_EQ(singleBin(h.luminance, h.pixels), luminanceOf(0x80, 0x60, 0x40));
  }
  // A large picture is counted on every n-th row and column: still one bin, of the counted pixels.
  const Tones sampled = tonesOf(flat(101, 100, 24, 0x806040), 0, 2600);
  EXPECT_EQ(sampled.step, 2);
  EXPECT_EQ(sampled.histogram.pixels, 51u * 50u);
  EXPECT_EQ(singleBin(sampled.histogram.red, sampled.histogram.pixels), 0x80);
  EXPECT_EQ(sampled.clips.cell, 2) << "a cell holds a counted pixel";
  EXPECT_EQ(tonesOf(flat(101, 100, 24, 0x806040), 0, 20000).step, 1);
  // Grey keeps its level in luminance, white and black their ends.
  for (const int level : {0, 1, 128, 254, 255}) EXPECT_EQ(luminanceOf(level, level, level), level);
}

TEST(Histogram, CountsEachPixelOnce) {
  Dib picture = flat(4, 2, 24, 0x000000);
  std::uint8_t* top = picture.mutableRow(0);
  top[0] = top[1] = top[2] = 255;  // one white pixel top left
  const Histogram h = tonesOf(picture).histogram;
  EXPECT_EQ(h.luminance[255], 1u);
  EXPECT_EQ(h.luminance[0], 7u);
  EXPECT_EQ(std::accumulate(h.blue.begin(), h.blue.end(), std::uint64_t{0}), 8u);
  EXPECT_EQ(tonesOf(Dib()).histogram.pixels, 0u);
}

TEST(Histogram, TheClipMaskMarksBurntHighlightsAndBlockedShadows) {
  Dib picture = flat(5, 3, 24, 0x808080);
  const auto set = [&](int x, int y, std::uint32_t c) {
    std::uint8_t* p = picture.mutableRow(y) + 3 * x;
    p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
  };
  set(0, 0, 0xFFFFFF);
  set(4, 0, 0xFF2010);  // only red burnt out: still clipped
  set(2, 1, 0x000000);
  set(3, 1, 0x000001);  // nearly black is not clipped
  set(4, 2, 0xFEFEFE);
  const Tones tones = tonesOf(picture);
  const ClipMask& mask = tones.clips;
  EXPECT_EQ(tones.highlightPixels, 2u);
  EXPECT_EQ(tones.shadowPixels, 1u);
  EXPECT_EQ(mask.stride, 8u);
  EXPECT_EQ(mask.at(0, 0), Clipped::Highlight);
  EXPECT_EQ(mask.at(4, 0), Clipped::Highlight);
  EXPECT_EQ(mask.at(2, 1), Clipped::Shadow);
  EXPECT_EQ(mask.at(3, 1), Clipped::None);
  EXPECT_EQ(mask.at(4, 2), Clipped::None);
  EXPECT_EQ(mask.at(1, 2), Clipped::None);

  // Reduced to cells of 2 × 2 (at most 3 on the long side): a cell takes its strongest mark.
  const ClipMask reduced = tonesOf(picture, 3).clips;
  ASSERT_EQ(reduced.cell, 2);
  ASSERT_EQ(reduced.width, 3);
  ASSERT_EQ(reduced.height, 2);
  EXPECT_EQ(reduced.at(0, 0), Clipped::Highlight);
  EXPECT_EQ(reduced.at(1, 0), Clipped::Shadow);  // (2, 1)
  EXPECT_EQ(reduced.at(2, 0), Clipped::Highlight);
  EXPECT_EQ(reduced.at(0, 1), Clipped::None);
  EXPECT_EQ(reduced.at(2, 1), Clipped::None);
  EXPECT_EQ(tonesOf(flat(3, 3, 24, 0x808080)).highlightPixels, 0u);
}

}  // namespace
}  // namespace picsort::graphics
