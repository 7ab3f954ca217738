// Colour tune, negative, sketch and transparency of the rotating image control.
#include <gtest/gtest.h>

#include "rotateimage/bmp_image.h"
#include "rotateimage/color_tune.h"
#include "rotateimage/rotate_image.h"
#include "rotateimage/sketch.h"
#include "tests/rotateimage/fixtures.h"

namespace picsort::rotateimage {
namespace {

using testing::imageIndex;
using testing::imagePixel;
using testing::imageTableEntry;
using testing::makeDib24;
using testing::makeDib8;

constexpr std::uint32_t rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

TEST(TuneColor, NamedTunes) {
  const struct {
    ColorTune tune;
    std::uint32_t in, out;
  } cases[] = {
      {kMonochromeTune, rgb(200, 100, 50), rgb(116, 116, 116)},  {kMonochromeTune, rgb(255, 0, 0), rgb(85, 85, 85)},
      {kMonochromeTune, rgb(255, 255, 255), rgb(255, 255, 255)}, {kMonochromeTune, rgb(0, 0, 0), rgb(0, 0, 0)},
      {kSepiaTune, rgb(255, 255, 255), rgb(255, 255, 243)},      {kSepiaTune, rgb(0, 0, 0), rgb(12, 1, 0)},
      {kSepiaTune, rgb(128, 128, 128), rgb(182, 132, 72)},       {kSepiaTune, rgb(200, 100, 50), rgb(202, 113, 39)},
      {kNormalTune, rgb(200, 100, 50), rgb(200, 100, 50)},
  };
  for (const auto& c : cases) EXPECT_EQ(tuneColor(c.in, c.tune), c.out) << std::hex << c.tune.word() << " " << c.in;
  EXPECT_EQ(kSepiaTune.red, 100);
  EXPECT_EQ(kSepiaTune.green, 10);
  EXPECT_EQ(kSepiaTune.blue, -100);
  EXPECT_EQ(kSepiaTune.gray, 100);
}

TEST(TuneColor, EveryCurveStaysInRange) {
  for (int t = -128; t <= 127; ++t) {
    for (int x = 0; x < 256; ++x) {
      const int y = tuneChannel(x, t);
      ASSERT_TRUE(y >= 0 && y <= 255) << "t=" << t << " x=" << x << " -> " << y;
    }
  }
}

TEST(TuneColor, TabulatedStageEqualsTheFormula) {
  const std::uint32_t tunes[] = {0x00000000, 0xAA000000, 0x649C0A64, 0x00323232,
                                 0x00646464, 0x00CECECE, 0x329C9C9C, 0xFF7F8001};
  for (std::uint32_t word : tunes) {
    const ColorTune tune = ColorTune::fromWord(word);
    for (bool negative : {false, true}) {
      const ColourStage stage(tune, negative);
      int wrong = 0;
      for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 3) {
          for (int b = 0; b < 256; b += 7) {
            const std::uint32_t tuned = tuneColor(rgb(r, g, b), tune);
            wrong += stage.apply(rgb(r, g, b)) != (negative ? negativeColor(tuned) : tuned);
          }
        }
      }
      EXPECT_EQ(wrong, 0) << std::hex << word << " negative " << negative;
    }
  }
}

TEST(ColourEffects, MonochromeAndSepiaSettersKeepEachOther) {
  const ColorTune bright = ColorTune::fromWord(0x00323232);
  const struct {
    const char* name;
    ColorTune before;
    void (RotateImage::*set)(bool);
    bool on;
    ColorTune after;
  } cases[] = {
      {"mono off keeps sepia", kSepiaTune, &RotateImage::setMonochrome, false, kSepiaTune},
      {"sepia off keeps mono", kMonochromeTune, &RotateImage::setSepia, false, kMonochromeTune},
      {"mono off ends brightness", bright, &RotateImage::setMonochrome, false, kNormalTune},
      {"sepia off ends brightness", bright, &RotateImage::setSepia, false, kNormalTune},
      {"mono on replaces sepia", kSepiaTune, &RotateImage::setMonochrome, true, kMonochromeTune},
      {"sepia on replaces brightness", bright, &RotateImage::setSepia, true, kSepiaTune},
      {"mono off ends mono", kMonochromeTune, &RotateImage::setMonochrome, false, kNormalTune},
  };
  for (const auto& c : cases) {
    RotateImage image;
    image.setColorTune(c.before);
    (image.*c.set)(c.on);
    EXPECT_EQ(image.colorTune().word(), c.after.word()) << c.name;
    EXPECT_EQ(image.monochrome(), c.after == kMonochromeTune) << c.name;
    EXPECT_EQ(image.sepia(), c.after == kSepiaTune) << c.name;
  }
}

TEST(ColourEffects, NegativeFollowsTheTune) {
  const graphics::Dib dib = makeDib24(2, 1, [](int x, int) { return x == 0 ? rgb(200, 100, 50) : rgb(0, 0, 0); });
  RotateImage image;
  image.setBitmap(&dib);
  image.setNegative(true);
  EXPECT_EQ(imagePixel(image.outputImage(), 1, 0), rgb(255, 255, 255));
  EXPECT_EQ(imagePixel(image.outputImage(), 0, 0), rgb(55, 155, 205));
  image.setSepia(true);
  EXPECT_EQ(imagePixel(image.outputImage(), 0, 0), rgb(255 - 202, 255 - 113, 255 - 39));
  image.setNegative(false);
  image.setSepia(false);
  EXPECT_EQ(imagePixel(image.outputImage(), 0, 0), rgb(200, 100, 50));
  EXPECT_EQ(image.bitmap().pixel(0, 0), rgb(200, 100, 50));  // the picture itself never changes
}

TEST(ColourEffects, EightBitPicturesChangeOnlyTheirTable) {
  const std::vector<std::uint32_t> palette = {rgb(200, 100, 50), rgb(255, 255, 255), rgb(0, 0, 0)};
  const graphics::Dib dib = makeDib8(5, 4, palette, [](int x, int row) { return (x + row) % 3; });
  RotateImage image;
  image.setBitmap(&dib);
  image.setSepia(true);
  const auto out = image.outputImage();
  for (int row = 0; row < 4; ++row) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(imageIndex(out, x, row), (x + row) % 3);
  }
  EXPECT_EQ(imageTableEntry(out, 0), rgb(202, 113, 39));
  EXPECT_EQ(imageTableEntry(out, 1), rgb(255, 255, 243));
  EXPECT_EQ(imageTableEntry(out, 2), rgb(12, 1, 0));
  EXPECT_EQ(imageTableEntry(image.source(), 0), rgb(200, 100, 50));

  MemoryStream saved;
  image.saveToStream(saved);
  RotateImage reloaded;
  saved.seek(0);
  reloaded.loadFromStream(saved);
  EXPECT_EQ(imageIndex(reloaded.source(), 1, 0), 1);
  EXPECT_EQ(imageTableEntry(reloaded.source(), 1), rgb(255, 255, 243));
}

TEST(Transparency, AutoModeHidesTheBottomLeftColourUntuned) {
  const std::uint32_t key = rgb(10, 200, 30);
  auto colour = [&](int x, int row) { return (x + row) % 2 == 0 ? key : rgb(200, 100, 50); };
  const graphics::Dib dib = makeDib24(4, 3, colour);
  RotateImage image;
  image.setBitmap(&dib);
  image.setSepia(true);
  EXPECT_EQ(image.transparentColor(), key);
  image.setTransparent(true);
  for (int row = 0; row < 3; ++row) {
    for (int x = 0; x < 4; ++x) {
      const bool hidden = colour(x, row) == key;
      EXPECT_EQ(imageIndex(image.maskImage(), x, row), hidden ? 1 : 0) << x << "," << row;
      EXPECT_EQ(imagePixel(image.outputImage(), x, row), hidden ? key : rgb(202, 113, 39)) << x << "," << row;
    }
  }
}

TEST(Transparency, FixedColourOfAnEightBitPictureIsItsFirstTableMatch) {
  const std::vector<std::uint32_t> palette = {rgb(1, 2, 3), rgb(9, 9, 9), rgb(9, 9, 9)};
  const graphics::Dib dib = makeDib8(3, 1, palette, [](int x, int) { return x; });
  RotateImage image;
  image.setBitmap(&dib);
  image.setTransparent(true);
  EXPECT_EQ(imageIndex(image.maskImage(), 0, 0), 1);  // auto: the bottom-left index
  image.setTransparentColor(rgb(9, 9, 9));
  EXPECT_TRUE(image.transparentModeIsFixed());
  EXPECT_EQ(image.transparentColor(), rgb(9, 9, 9));
  EXPECT_EQ(imageIndex(image.maskImage(), 0, 0), 0);
  EXPECT_EQ(imageIndex(image.maskImage(), 1, 0), 1);
  EXPECT_EQ(imageIndex(image.maskImage(), 2, 0), 0);  // same colour, later entry
  image.setTransparentColor(rgb(7, 7, 7));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(imageIndex(image.maskImage(), x, 0), 0);
}

TEST(Transparency, MouseHitsPassThroughTransparentAndEmptyPixels) {
  const std::uint32_t key = rgb(0, 0, 255);
  const graphics::Dib dib = makeDib24(4, 2, [&](int x, int) { return x < 2 ? key : rgb(1, 1, 1); });
  RotateImage image;
  image.setBitmap(&dib);
  image.setTransparent(true);
  // Client 10 × 6: the 4 × 2 picture sits at columns 3..6, rows 2..3 (top-down).
  EXPECT_TRUE(image.hitTest(3, 2, 10, 6));  // off until TransparentMouse
  image.setTransparentMouse(true);
  EXPECT_FALSE(image.hitTest(3, 2, 10, 6));
  EXPECT_TRUE(image.hitTest(5, 2, 10, 6));
  EXPECT_TRUE(image.hitTest(6, 3, 10, 6));
  EXPECT_FALSE(image.hitTest(7, 3, 10, 6));
  EXPECT_FALSE(image.hitTest(5, 1, 10, 6));
}

TEST(Pivot, PutsThePivotPixelOnThePaintPosition) {
  const graphics::Dib dib = makeDib24(40, 20, testing::uniqueColour);
  RotateImage image;
  image.setBitmap(&dib);
  EXPECT_EQ(image.paintCorner({100, 50}).x, 80);
  EXPECT_EQ(image.paintCorner({100, 50}).y, 40);
  image.setPivotX(5);
  image.setPivotY(3);
  int renders = 0;
  image.setOnUpdate([&] { ++renders; });
  image.setPivotX(6);
  EXPECT_EQ(renders, 0);  // pivot off: stored only
  image.setPivot(true);
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(image.paintCorner({100, 50}).x, 94);
  EXPECT_EQ(image.paintCorner({100, 50}).y, 47);
}

// The grey level of every pixel of a sketch, stored rows bottom first.
std::vector<std::vector<int>> sketchOf(const graphics::Dib& dib) {
  RotateImage image;
  image.setBitmap(&dib);
  BmpBuffer sketch;
  EXPECT_TRUE(makeSketch(image.source(), sketch));
  std::vector<std::vector<int>> grey(static_cast<std::size_t>(dib.height()));
  for (int row = 0; row < dib.height(); ++row) {
    for (int x = 0; x < dib.width(); ++x) {
      EXPECT_EQ(imageTableEntry(sketch, imageIndex(sketch, x, row)),
                rgb(imageIndex(sketch, x, row), imageIndex(sketch, x, row), imageIndex(sketch, x, row)));
      grey[static_cast<std::size_t>(row)].push_back(imageIndex(sketch, x, row));
    }
  }
  return grey;
}

TEST(Sketch, FlatPictureIsWhiteAndALonePixelIsAnEdge) {
  const auto flat = sketchOf(makeDib24(6, 5, [](int, int) { return rgb(90, 140, 30); }));
  for (const auto& row : flat) {
    for (int v : row) EXPECT_EQ(v, 255);
  }
  const auto dot =
      sketchOf(makeDib24(5, 5, [](int x, int row) { return x == 2 && row == 2 ? 0 : rgb(255, 255, 255); }));
  for (int row = 0; row < 5; ++row) {
    for (int x = 0; x < 5; ++x) {
      const bool centre = x == 2 && row == 2;
      const bool near = std::abs(x - 2) <= 1 && std::abs(row - 2) <= 1;
      EXPECT_EQ(dot[row][x], centre ? 64 : near ? 97 : 255) << x << "," << row;
    }
  }
}

TEST(Sketch, OnePixelWideComparesWithItselfSideways) {
  // Rows bottom to top: black, white, black.
  const auto column = sketchOf(makeDib24(1, 3, [](int, int row) { return row == 1 ? rgb(255, 255, 255) : 0; }));
  EXPECT_EQ(column[0][0], 84);
  EXPECT_EQ(column[1][0], 71);
  EXPECT_EQ(column[2][0], 84);
}

TEST(Sketch, EightBitSourcesUseTheirColours) {
  const auto dot = sketchOf(makeDib8(3, 3, {rgb(255, 255, 255), 0}, [](int x, int row) { return x == 1 && row == 1; }));
  EXPECT_EQ(dot[1][1], 64);
  EXPECT_EQ(dot[0][0], 97);
}

TEST(Sketch, RendersInsteadOfThePictureAndTakesTheTune) {
  RotateImage image;
  image.setSketch(true);
  EXPECT_TRUE(image.sketchImage().empty());  // no picture yet
  const graphics::Dib dib = makeDib24(3, 3, [](int x, int row) { return x == 1 && row == 1 ? 0 : rgb(255, 255, 255); });
  image.setBitmap(&dib);
  ASSERT_TRUE(isValidDib(image.sketchImage()));
  image.setTransparent(true);  // sketches ignore transparency
  EXPECT_EQ(imageIndex(image.maskImage(), 0, 0), 0);
  EXPECT_EQ(imagePixel(image.outputImage(), 1, 1), rgb(64, 64, 64));
  image.setSepia(true);
  EXPECT_EQ(imagePixel(image.outputImage(), 0, 0), tuneColor(rgb(97, 97, 97), kSepiaTune));
  image.setNegative(true);
  EXPECT_EQ(imagePixel(image.outputImage(), 0, 0), negativeColor(tuneColor(rgb(97, 97, 97), kSepiaTune)));
  image.setSketch(false);
  EXPECT_TRUE(image.sketchImage().empty());
  EXPECT_EQ(imagePixel(image.outputImage(), 1, 1), negativeColor(tuneColor(0, kSepiaTune)));
}

}  // namespace
}  // namespace picsort::rotateimage
