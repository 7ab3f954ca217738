// Turning and mirroring bitmaps of every depth into their EXIF orientation.
#include "graphics/orient_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/pictures.h"

namespace {

using picsort::graphics::Dib;
using picsort::graphics::orientDib;

// The stored 3 × 2 picture "abc/def" as each orientation shows it, row by row.
struct Shown {
  int orientation;
  const char* rows;
};

const Shown kShown[] = {
    {1, "abc/def"},  {2, "cba/fed"},  {3, "fed/cba"},  {4, "def/abc"},
    {5, "ad/be/cf"}, {6, "da/eb/fc"}, {7, "fc/eb/da"}, {8, "cf/be/ad"},
};

// Writes the raw pixel value `value` at (x, y), whatever the depth.
void setRaw(Dib& picture, int x, int y, std::uint32_t value) {
  std::uint8_t* row = picture.mutableRow(y);
  switch (picture.bitCount()) {
    case 1:
      row[x >> 3] = static_cast<std::uint8_t>((row[x >> 3] & ~(0x80 >> (x & 7))) | (value << (7 - (x & 7))));
      break;
    case 4:
      row[x >> 1] =
          static_cast<std::uint8_t>((x & 1) ? (row[x >> 1] & 0xF0) | value : (row[x >> 1] & 0x0F) | value << 4);
      break;
    default:
      for (int i = 0; i < picture.bitCount() / 8; ++i)
        row[x * (picture.bitCount() / 8) + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// The picture "abc/def" in which only letter `marked` has the marked value.
Dib storedWithMark(int bitCount, int marked, std::uint32_t mark) {
  Dib picture;
  picture.create(3, 2, bitCount);
  if (bitCount <= 8) {
    std::vector<std::uint32_t> palette(std::size_t{1} << bitCount, 0x000000);
    palette[1] = 0xFFFFFF;
    picture.setPalette(palette);
  }
  for (int i = 0; i < 6; ++i) setRaw(picture, i % 3, i / 3, i == marked ? mark : 0);
  return picture;
}

TEST(OrientDib, EveryOrientationPutsEveryStoredPixelWhereTheTagSays) {
  // Raw values that show white: index 1, 5-5-5 white, B,G,R white, B,G,R,0 white.
  const std::pair<int, std::uint32_t> depths[] = {{1, 1}, {4, 1}, {8, 1}, {16, 0x7FFF}, {24, 0xFFFFFF}, {32, 0xFFFFFF}};
  for (const auto& [bitCount, mark] : depths) {
    for (const Shown& shown : kShown) {
      const std::string rows = shown.rows;
      for (int marked = 0; marked < 6; ++marked) {
        Dib picture = storedWithMark(bitCount, marked, mark);
        orientDib(picture, shown.orientation);
        SCOPED_TRACE("depth " + std::to_string(bitCount) + ", orientation " + std::to_string(shown.orientation) +
                     ", marked " + std::string(1, static_cast<char>('a' + marked)));
        const int width = static_cast<int>(rows.find('/'));
        ASSERT_EQ(picture.width(), width);
        ASSERT_EQ(picture.height(), static_cast<int>(rows.size() + 1) / (width + 1));
        ASSERT_EQ(picture.bitCount(), bitCount);
        for (int y = 0; y < picture.height(); ++y) {
          for (int x = 0; x < width; ++x) {
            const bool isMarked = rows[y * (width + 1) + x] == 'a' + marked;
            EXPECT_EQ(picture.pixel(x, y), isMarked ? 0xFFFFFFu : 0u) << "at " << x << "," << y;
          }
        }
      }
    }
  }
}

// Orientations composed on a picture larger than one 64-pixel tile, with odd sizes.
TEST(OrientDib, TurnsComposeAcrossTiles) {
  struct Case {
    int first, second, same;
  };
  const Case cases[] = {{6, 6, 3}, {6, 8, 1}, {6, 2, 5}, {8, 2, 7}, {3, 3, 1}, {2, 4, 3}};
  const Dib stored = picsort::testing::patternPicture(131, 70, 7);
  for (const Case& c : cases) {
    Dib twice = stored;
    orientDib(twice, c.first);
    orientDib(twice, c.second);
    Dib once = stored;
    orientDib(once, c.same);
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    ASSERT_EQ(twice.width(), once.width());
    ASSERT_EQ(twice.height(), once.height());
    for (int y = 0; y < once.height(); ++y) {
      ASSERT_EQ(0, std::memcmp(twice.row(y), once.row(y), static_cast<std::size_t>(once.width()) * 3)) << "row " << y;
    }
  }
}

TEST(OrientDib, LeavesThePictureForValuesOutsideTwoToEight) {
  const Dib stored = picsort::testing::patternPicture(5, 3);
  for (int orientation : {0, 1, 9, -6}) {
    Dib picture = stored;
    orientDib(picture, orientation);
    EXPECT_TRUE(picture.sharesPixelsWith(stored)) << orientation;
  }
}

}  // namespace
