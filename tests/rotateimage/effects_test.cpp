// Colour tune, negative and sketch of the rotating image control.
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
using testing::renderedImage;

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
  const std::uint32_t probe = rgb(200, 100, 50);
  const graphics::Dib dib = makeDib24(1, 1, [&](int, int) { return probe; });
  for (const auto& c : cases) {
    RotateImage image;
    image.setBitmap(&dib);
    image.setColorTune(c.before);
    (image.*c.set)(c.on);
    EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), tuneColor(probe, c.after)) << c.name;
    EXPECT_EQ(image.monochrome(), c.after == kMonochromeTune) << c.name;
    EXPECT_EQ(image.sepia(), c.after == kSepiaTune) << c.name;
  }
}

TEST(ColourEffects, NegativeFollowsTheTune) {
  const graphics::Dib dib = makeDib24(2, 1, [](int x, int) { return x == 0 ? rgb(200, 100, 50) : rgb(0, 0, 0); });
  RotateImage image;
  image.setBitmap(&dib);
  image.setNegative(true);
  EXPECT_EQ(imagePixel(renderedImage(image), 1, 0), rgb(255, 255, 255));
  EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), rgb(55, 155, 205));
  image.setSepia(true);
  EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), rgb(255 - 202, 255 - 113, 255 - 39));
  image.setNegative(false);
  image.setSepia(false);
  EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), rgb(200, 100, 50));
  EXPECT_EQ(image.bitmap().pixel(0, 0), rgb(200, 100, 50));  // the picture itself never changes
}

TEST(ColourEffects, EightBitPicturesChangeOnlyTheirTable) {
  const std::vector<std::uint32_t> palette = {rgb(200, 100, 50), rgb(255, 255, 255), rgb(0, 0, 0)};
  const graphics::Dib dib = makeDib8(5, 4, palette, [](int x, int row) { return (x + row) % 3; });
  RotateImage image;
  image.setBitmap(&dib);
  image.setSepia(true);
  const auto out = renderedImage(image);
  for (int row = 0; row < 4; ++row) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(imageIndex(out, x, row), (x + row) % 3);
  }
  EXPECT_EQ(imageTableEntry(out, 0), rgb(202, 113, 39));
  EXPECT_EQ(imageTableEntry(out, 1), rgb(255, 255, 243));
  EXPECT_EQ(imageTableEntry(out, 2), rgb(12, 1, 0));
  EXPECT_EQ(imageTableEntry(image.source(), 0), rgb(200, 100, 50));

  graphics::Dib saved;
  image.saveToBitmap(saved);
  RotateImage reloaded;
  reloaded.setBitmap(&saved);
  EXPECT_EQ(imageIndex(reloaded.source(), 1, 0), 1);
  EXPECT_EQ(imageTableEntry(reloaded.source(), 1), rgb(255, 255, 243));
}

TEST(PaintCorner, CentresTheOutputOnThePaintPosition) {
  const graphics::Dib dib = makeDib24(40, 20, testing::uniqueColour);
  RotateImage image;
  image.setBitmap(&dib);
  EXPECT_EQ(image.paintCorner({100, 50}).x, 80);
  EXPECT_EQ(image.paintCorner({100, 50}).y, 40);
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
  image.setSketch(true);  // before the picture: the sketch is made when it comes
  const graphics::Dib dib = makeDib24(3, 3, [](int x, int row) { return x == 1 && row == 1 ? 0 : rgb(255, 255, 255); });
  image.setBitmap(&dib);
  EXPECT_EQ(imagePixel(renderedImage(image), 1, 1), rgb(64, 64, 64));
  image.setSepia(true);
  EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), tuneColor(rgb(97, 97, 97), kSepiaTune));
  image.setNegative(true);
  EXPECT_EQ(imagePixel(renderedImage(image), 0, 0), negativeColor(tuneColor(rgb(97, 97, 97), kSepiaTune)));
  image.setSketch(false);
  EXPECT_EQ(imagePixel(renderedImage(image), 1, 1), negativeColor(tuneColor(0, kSepiaTune)));
}

}  // namespace
}  // namespace picsort::rotateimage
