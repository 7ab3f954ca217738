// Angle and zoom of the rotating image control, and the geometry of its
// rendering: output size, sampling positions and the span mask.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "rotateimage/dib_bridge.h"
#include "rotateimage/rotate_image.h"
#include "tests/rotateimage/fixtures.h"

namespace picsort::rotateimage {
namespace {

using testing::imageHeight;
using testing::imagePixel;
using testing::imageWidth;
using testing::makeDib24;
using testing::renderedImage;
using testing::shownMask;
using testing::uniqueColour;

TEST(RotateImageAngle, ReadsBackNormalised) {
  const struct {
    int set, expected;
  } cases[] = {{-90, 270}, {450, 90}, {360, 0}, {0, 0}, {-720, 0}, {359, 359}, {-1, 359}, {INT_MAX, 127}};
  for (const auto& c : cases) {
    RotateImage image;
    image.setAngle(c.set);
    EXPECT_EQ(image.angle(), c.expected) << c.set;
  }
}

TEST(RotateImageZoom, ClampsTo1Through400) {
  const struct {
    int set, expected;
  } cases[] = {{0, 1}, {1, 1}, {10, 10}, {24, 24}, {1000, 400}, {400, 400}, {150, 150}, {INT_MIN, 1}};
  for (const auto& c : cases) {
    RotateImage image;
    image.setZoom(c.set);
    EXPECT_EQ(image.zoom(), c.expected) << c.set;
  }
}

TEST(RotateImageZoom, SameZoomOrAngleDoesNotRender) {
  RotateImage image;
  const graphics::Dib dib = makeDib24(8, 6, uniqueColour);
  image.setBitmap(&dib);
  int renders = 0;
  image.setOnUpdate([&] { ++renders; });
  image.setZoom(150);
  EXPECT_EQ(renders, 1);
  image.setZoom(150);
  image.setAngle(0);
  image.setZoom(1000);
  EXPECT_EQ(renders, 2);  // 150 -> 400
  image.setZoom(400);
  image.setZoom(4000);
  EXPECT_EQ(renders, 2);
}

// Source pixel (x, row) that output pixel (k, r) must show.
struct Turn {
  int angle;
  int width, height;
  std::function<std::pair<int, int>(int k, int r)> from;
};

TEST(RotateImageRender, QuarterTurnsArePixelPermutations) {
  const graphics::Dib dib = makeDib24(640, 480, uniqueColour);
  const Turn turns[] = {
      {0, 640, 480,
       [](int k, int r) {
         return std::pair{k, r};
       }},
      {90, 480, 640,
       [](int k, int r) {
         return std::pair{639 - r, k};
       }},
      {180, 640, 480,
       [](int k, int r) {
         return std::pair{639 - k, 479 - r};
       }},
      {270, 480, 640,
       [](int k, int r) {
         return std::pair{r, 479 - k};
       }},
  };
  for (const Turn& t : turns) {
    RotateImage image;
    image.setBitmap(&dib);
    image.setAngle(t.angle);
    const auto out = renderedImage(image);
    ASSERT_EQ(imageWidth(out), t.width) << t.angle;
    ASSERT_EQ(imageHeight(out), t.height) << t.angle;
    int wrong = 0, masked = 0;
    for (int r = 0; r < t.height; ++r) {
      for (int k = 0; k < t.width; ++k) {
        const auto [x, row] = t.from(k, r);
        wrong += imagePixel(out, k, r) != uniqueColour(x, row);
        masked += shownMask(image, k, r) != 0;
      }
    }
    EXPECT_EQ(wrong, 0) << t.angle;
    EXPECT_EQ(masked, 0) << t.angle;
  }
}

TEST(RotateImageRender, HalfZoomSamplesOddColumnsAndRows) {
  const graphics::Dib dib = makeDib24(640, 480, uniqueColour);
  RotateImage image;
  image.setBitmap(&dib);
  image.setZoom(50);
  const auto out = renderedImage(image);
  ASSERT_EQ(imageWidth(out), 320);
  ASSERT_EQ(imageHeight(out), 240);
  int wrong = 0;
  for (int r = 0; r < 240; ++r) {
    for (int k = 0; k < 320; ++k) wrong += imagePixel(out, k, r) != uniqueColour(2 * k + 1, 2 * r + 1);
  }
  EXPECT_EQ(wrong, 0);
}

// Below 25 %: output pixel (k, r) shows source pixel (offset + step·k, offset + step·r)
// with step = 100 / zoom and the first sample half a step in.
TEST(RotateImageRender, SmallZoomsSampleEveryStepFromHalfAStepIn) {
  const struct {
    int width, height, zoom, angle;
    int outWidth, outHeight, step, offset;
  } cases[] = {
      {640, 480, 10, 0, 64, 48, 10, 5},
      {3000, 2000, 1, 0, 30, 20, 100, 50},
      {1000, 500, 4, 0, 40, 20, 25, 12},
      {640, 480, 20, 90, 96, 128, 5, 2},
  };
  for (const auto& c : cases) {
    const graphics::Dib dib = makeDib24(c.width, c.height, uniqueColour);
    RotateImage image;
    image.setBitmap(&dib);
    image.setAngle(c.angle);
    image.setZoom(c.zoom);
    const auto out = renderedImage(image);
    ASSERT_EQ(imageWidth(out), c.outWidth) << c.zoom;
    ASSERT_EQ(imageHeight(out), c.outHeight) << c.zoom;
    int wrong = 0, masked = 0;
    for (int r = 0; r < c.outHeight; ++r) {
      for (int k = 0; k < c.outWidth; ++k) {
        const int along = c.offset + c.step * k, across = c.offset + c.step * r;
        // A quarter turn to the right: output columns walk up the source rows, output rows leftward.
        const std::uint32_t expected =
            c.angle == 90 ? uniqueColour(c.width - 1 - across, along) : uniqueColour(along, across);
        wrong += imagePixel(out, k, r) != expected;
        masked += shownMask(image, k, r) != 0;
      }
    }
    EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << " at " << c.zoom;
    EXPECT_EQ(masked, 0) << c.width << "x" << c.height << " at " << c.zoom;
  }
}

TEST(RotateImageRender, FortyFiveDegreesMasksTheCorners) {
  const graphics::Dib dib = makeDib24(3, 3, uniqueColour);
  RotateImage image;
  image.setBitmap(&dib);
  image.setAngle(45);
  const auto out = renderedImage(image);
  ASSERT_EQ(imageWidth(out), 4);
  ASSERT_EQ(imageHeight(out), 4);
  const int expected[4][4] = {{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}};
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shownMask(image, k, r), expected[r][k]) << k << "," << r;
  }
  // The inner pixels sample the picture turned clockwise (worked out by hand
  // from the start point (1.5, -0.62) and the steps of 0.7071).
  const struct { int k, r, x, row; } inner[] = {{1, 1, 1, 0}, {2, 1, 2, 1}, {1, 2, 0, 1}, {2, 2, 1, 2}};
  for (const auto& p : inner) {
    EXPECT_EQ(imagePixel(out, p.k, p.r), uniqueColour(p.x, p.row)) << p.k << "," << p.r;
  }
}

TEST(RenderImage, OutputBeyondThePixelCapIsRefused) {
  const graphics::Dib dib = makeDib24(40, 30, uniqueColour);
  ColourTableWords table{};
  BmpView view;
  ASSERT_TRUE(viewDib(dib, table, view));
  BmpBuffer output, mask;
  ASSERT_EQ(renderImage(view, {}, {}, output, mask), RenderResult::kRendered);
  // A million-fold enlargement.
  EXPECT_EQ(renderImage(view, {1e-6f, 0, 0, 1e-6f}, {}, output, mask), RenderResult::kTooLarge);
  EXPECT_TRUE(output.empty());
  EXPECT_TRUE(mask.empty());
}

}  // namespace
}  // namespace picsort::rotateimage
