// A reduced decode on show: the control renders it at the true picture's
// sizes and zoom, and asks for the full picture exactly when a render needs
// more pixels than the reduced one holds.
#include <gtest/gtest.h>

#include "rotateimage/rotate_image.h"
#include "tests/rotateimage/fixtures.h"

namespace picsort::rotateimage {
namespace {

using testing::makeDib24;
using testing::renderedImage;
using testing::uniqueColour;

// The true picture 203 × 101 and its reductions as libjpeg's scaled IDCT sizes them (rounded up).
constexpr PictureSize kFull{203, 101};
graphics::Dib reducedBy(int d) {
  return makeDib24((kFull.width + d - 1) / d, (kFull.height + d - 1) / d, uniqueColour);
}

TEST(ReducedPicture, RendersAtTheTrueSizesAndZoom) {
  const graphics::Dib full = makeDib24(kFull.width, kFull.height, uniqueColour);
  const struct {
    int reduction;
    double scale;
    int angle;
  } cases[] = {{2, 0.5, 0}, {4, 0.2, 0}, {8, 0.11, 90}, {8, 0.125, 270}, {4, 0.137, 180}, {2, 0.31, 30}};
  for (const auto& c : cases) {
    RotateImage shown, reference;
    const graphics::Dib reduced = reducedBy(c.reduction);
    shown.setAngle(c.angle);
    shown.setScale(c.scale);
    shown.setBitmap(&reduced, kFull);
    reference.setAngle(c.angle);
    reference.setScale(c.scale);
    reference.setBitmap(&full);
    EXPECT_TRUE(shown.reduced());
    EXPECT_EQ(shown.zoom(), reference.zoom()) << c.reduction << " " << c.scale;
    EXPECT_NEAR(shown.outputWidth(), reference.outputWidth(), 1) << c.reduction << " " << c.scale << " " << c.angle;
    EXPECT_NEAR(shown.outputHeight(), reference.outputHeight(), 1) << c.reduction << " " << c.scale << " " << c.angle;
    EXPECT_EQ(shown.fullSize().width, kFull.width);
  }
}

TEST(ReducedPicture, AsksForTheFullPictureOnlyWhenARenderNeedsMorePixels) {
  const graphics::Dib full = makeDib24(kFull.width, kFull.height, uniqueColour);
  const graphics::Dib reduced = reducedBy(4);
  const struct {
    const char* name;
    std::function<void(RotateImage&)> step;
    bool asks;
  } cases[] = {
      {"fit at the reduction", [](RotateImage& i) { i.setScale(0.25); }, false},
      {"a quarter turn at the fit", [](RotateImage& i) { i.setAngle(90); }, false},
      {"monochrome and negative", [](RotateImage& i) { i.setMonochrome(true), i.setNegative(true); }, false},
      {"past the reduction", [](RotateImage& i) { i.setScale(0.3); }, true},
      {"100 %", [](RotateImage& i) { i.setZoom(100); }, true},
      {"the sketch", [](RotateImage& i) { i.setSketch(true); }, true},
  };
  for (const auto& c : cases) {
    RotateImage shown;
    int asked = 0;
    shown.setFullPictureSource([&] {
      ++asked;
      shown.setBitmap(&full);
    });
    shown.setScale(0.2);
    shown.setBitmap(&reduced, kFull);
    ASSERT_EQ(asked, 0) << c.name;
    c.step(shown);
    EXPECT_EQ(asked, c.asks ? 1 : 0) << c.name;
    EXPECT_EQ(shown.reduced(), !c.asks) << c.name;
    if (!c.asks) continue;
    // Once the full picture is in, the render is the full picture's, pixel for pixel.
    RotateImage reference;
    reference.setScale(0.2);
    reference.setBitmap(&full);
    c.step(reference);
    EXPECT_EQ(renderedImage(shown), renderedImage(reference)) << c.name;
  }
}

TEST(ReducedPicture, WithoutTheFullPictureTheReducedOneStaysOnShow) {
  const graphics::Dib reduced = reducedBy(8);
  RotateImage shown;
  int asked = 0;
  shown.setFullPictureSource([&] { ++asked; });
  shown.setScale(0.1);
  shown.setBitmap(&reduced, kFull);
  EXPECT_FALSE(shown.ensureFullPicture());
  shown.setZoom(100);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(shown.reduced());
  EXPECT_EQ(shown.zoom(), 100);
  EXPECT_NEAR(shown.outputWidth(), kFull.width, 1);
  // A full picture is never asked for.
  RotateImage plain;
  const graphics::Dib whole = makeDib24(kFull.width, kFull.height, uniqueColour);
  plain.setFullPictureSource([&] { ++asked; });
  plain.setBitmap(&whole);
  plain.setZoom(400);
  EXPECT_TRUE(plain.ensureFullPicture());
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace picsort::rotateimage
