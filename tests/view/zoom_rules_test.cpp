// The fit and the size rule, with the figures the window must show.
#include "view/zoom_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "rotateimage/render.h"
#include "rotateimage/rotate_image.h"

namespace picsort::view {
namespace {

struct FitCase {
  int viewWidth, viewHeight, pictureWidth, pictureHeight, angle;
  int width, height, zoom;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, FitsInSinglePrecision) {
  const FitCase& c = GetParam();
  ZoomedSize fitted;
  ASSERT_TRUE(fitToView(c.viewWidth, c.viewHeight, displayBases(c.pictureWidth, c.pictureHeight, c.angle), fitted));
  EXPECT_EQ(fitted.width, c.width);
  EXPECT_EQ(fitted.height, c.height);
  EXPECT_EQ(fitted.zoom, c.zoom);
  // Rendered at the fit's scale, as the picture control's engine builds its
  // matrix, the picture has the fitted sides, not those of the whole percent.
  if (fitted.scale > 0) {
    rotateimage::RotateImage engine;
    engine.setAngle(c.angle);
    engine.setScale(fitted.scale);
    rotateimage::SamplingGrid grid;
    ASSERT_TRUE(rotateimage::samplingGrid(c.pictureWidth, c.pictureHeight, engine.dimension(), grid));
    EXPECT_EQ(grid.width, fitted.width);
    EXPECT_EQ(grid.height, fitted.height);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(FitCase{804, 604, 1600, 1200, 0, 800, 600, 50},   // exactly half
                      FitCase{804, 604, 100, 50, 0, 200, 100, 200},     // capped at 200 %
                      FitCase{804, 604, 4000, 3000, 0, 800, 600, 20},   // below the control's 25
                      FitCase{804, 604, 1200, 1600, 90, 800, 600, 50},  // rotated: bases swap
                      FitCase{604, 604, 640, 480, 0, 600, 450, 93},
                      // 24 MP pictures in the default view, and a 45 MP one turned
                      FitCase{804, 604, 6000, 4000, 0, 800, 533, 13}, FitCase{804, 604, 4000, 6000, 0, 400, 600, 10},
                      FitCase{804, 604, 8192, 5464, 90, 400, 600, 7},
                      // the other side cut from 292.67: rendered at the whole fit it would round up
                      FitCase{461, 443, 4000, 6000, 0, 292, 439, 7},
                      // below 1 %: the smallest zoom, the control as big as the picture
                      FitCase{804, 604, 90000, 2000, 0, 900, 20, 1},
                      // a strip that would vanish keeps one pixel at 2 %
                      FitCase{804, 604, 60000, 40, 0, 1200, 1, 2}));

TEST(FitTest, SmallestVisibleZoomKeepsAPixelEachWay) {
  const struct {
    DisplayBases bases;
    int zoom;
  } cases[] = {{{6000, 4000}, 1}, {{51, 9000}, 1}, {{9000, 50}, 2}, {{40, 40}, 2}, {{3, 8}, 17}, {{1, 1}, 51}};
  for (const auto& c : cases) {
    const int zoom = smallestVisibleZoom(c.bases);
    EXPECT_EQ(zoom, c.zoom) << c.bases.width << "x" << c.bases.height;
    // One pixel at that zoom, none below (a side rounds to nearest, ties to even).
    const int side = std::min(c.bases.width, c.bases.height);
    EXPECT_GE(std::lrint(zoom * side / 100.0), 1);
    EXPECT_EQ(std::lrint((zoom - 1) * side / 100.0), 0);
  }
}

TEST(FitTest, NothingToFitWithoutAPicture) {
  ZoomedSize fitted{1, 2, 3};
  EXPECT_FALSE(fitToView(800, 600, {0, 0}, fitted));
  EXPECT_EQ(fitted.width, 1);
}

TEST(SizeRuleTest, RoundsEachSideDown) {
  const ZoomedSize size = sizeAtPercent(33, {640, 480});
  EXPECT_EQ(size.width, 211);
  EXPECT_EQ(size.height, 158);
  EXPECT_EQ(size.zoom, 33);
}

TEST(SizeRuleTest, DisplayBasesSwapAtQuarterTurns) {
  for (int angle : {90, 270}) EXPECT_EQ(displayBases(30, 20, angle).width, 20);
  for (int angle : {0, 180}) EXPECT_EQ(displayBases(30, 20, angle).width, 30);
}

TEST(SizeRuleTest, TrackBarClamps) {
  EXPECT_EQ(clampTrackPosition(20), 25);
  EXPECT_EQ(clampTrackPosition(300), 200);
  EXPECT_EQ(clampTrackPosition(150), 150);
}

TEST(SizeRuleTest, ZoomStepsOnTheQuarterGridFrom25To400) {
  struct Step {
    int zoom;
    bool in;
    int stepped;
  };
  const Step steps[] = {
      {100, true, 125}, {100, false, 75},  {37, true, 50},   {37, false, 25},   {175, true, 200},
      {200, true, 225}, {25, false, 25},   {50, false, 25},  {13, true, 25},    {13, false, 13},
      {210, true, 225}, {210, false, 200}, {1, true, 25},    {199, true, 200},  {199, false, 175},
      {26, false, 25},  {375, true, 400},  {400, true, 400}, {400, false, 375},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(steppedZoom(step.zoom, step.in), step.stepped) << step.zoom << (step.in ? " in" : " out");
  }
}

}  // namespace
}  // namespace picsort::view
