// Paging, JPEG reduction and cell sizes of the thumbnail window, and the
// decoding of one file for a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"
#include "thumbs/thumb_paging.h"
#include "thumbs/thumb_placement.h"
#include "thumbs/thumbnail_source.h"

namespace picsort::thumbs {
namespace {

enum class Step { Forward, Back };

TEST(ThumbPlacement, BesideTheMainWindowInsideItsScreen) {
  struct Case {
    settings::ScreenRect mainFrame;
    int top;
    settings::ScreenRect expected;
  };
  const settings::ScreenRect area{0, 0, 1920, 1040};
  const Case cases[] = {
      {{400, 100, 723, 557}, 150, {239, 150, 161, 517}},                        // room on the left
      {{0, 100, 723, 557}, 150, {723, 150, 161, 517}},                          // the right side
      {{0, 0, 1920, 1040}, 60, {1759, 60, 161, 517}},                           // no room beside: the right edge
      {{400, 900, 723, 557}, 950, {239, 523, 161, 517}},                        // moved up into the screen
      {{2147483647, 2147483647, 723, 557}, 2147483647, {1759, 523, 161, 517}},  // settings at the limits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(besideMainWindow(c.mainFrame, c.top, 161, 517, area), c.expected)
        << c.mainFrame.left << "," << c.mainFrame.top;
  }
}

TEST(ThumbPaging, PageButtonsWalkTheList) {
  struct Case {
    int count;
    std::vector<Step> steps;
    std::vector<int> positions;  // after each step
    int upper;
  };
  const Case cases[] = {
      {0, {Step::Forward}, {0}, 0},
      {3, {Step::Forward, Step::Back}, {0, 0}, 0},
      {5, {Step::Forward}, {0}, 0},
      {6, {Step::Forward, Step::Forward, Step::Back}, {1, 1, 0}, 1},
      {12, {Step::Forward, Step::Forward, Step::Forward, Step::Back, Step::Back}, {5, 7, 7, 2, 0}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ThumbPaging paging;
    paging.build(c.count);
    EXPECT_EQ(paging.position(), 0);
    EXPECT_EQ(paging.upperBound(), c.upper);
    EXPECT_FALSE(paging.buttons().previous);
    EXPECT_EQ(paging.buttons().next, c.count > 5);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const int before = paging.position();
      const bool moved = c.steps[i] == Step::Forward ? paging.pageForward() : paging.pageBack();
      EXPECT_EQ(paging.position(), c.positions[i]) << "step " << i;
      EXPECT_EQ(moved, before != c.positions[i]) << "step " << i;
    }
  }
}

TEST(ThumbPaging, ButtonsAndFilledCellsAtEachPosition) {
  ThumbPaging paging;
  paging.build(12);
  const struct {
    int position;
    bool previous, next;
    int filled;
  } cases[] = {{0, false, true, 5}, {5, true, true, 5}, {7, true, false, 5}};
  for (const auto& c : cases) {
    paging.setPosition(c.position);
    EXPECT_EQ(paging.buttons().previous, c.previous) << c.position;
    EXPECT_EQ(paging.buttons().next, c.next) << c.position;
    EXPECT_EQ(paging.filledCells(), c.filled) << c.position;
  }
  paging.build(3);
  EXPECT_EQ(paging.filledCells(), 3);
  EXPECT_FALSE(paging.buttons().previous);
  EXPECT_FALSE(paging.buttons().next);
  paging.build(0);
  EXPECT_EQ(paging.filledCells(), 0);
}

TEST(ThumbPaging, FollowPutsTheSelectionInTheMiddleCell) {
  const struct {
    int count, selected, position;
    bool moved;
  } cases[] = {
      {20, 9, 7, true},   {20, 0, 0, false},  {20, 1, 0, false},
      {20, 19, 15, true}, {20, -1, 0, false},  // nothing selected
      {3, 2, 0, false},   {5, 4, 0, false},
  };
  for (const auto& c : cases) {
    ThumbPaging paging;
    paging.build(c.count);
    EXPECT_EQ(paging.follow(c.selected), c.moved) << c.count << "/" << c.selected;
    EXPECT_EQ(paging.position(), c.position) << c.count << "/" << c.selected;
  }
  // A second follow to the same place does not move (no page reload).
  ThumbPaging paging;
  paging.build(20);
  EXPECT_TRUE(paging.follow(9));
  EXPECT_FALSE(paging.follow(9));
}

TEST(ThumbRules, JpegReductionAndCellSize) {
  const struct {
    int width, height, denominator;
    CellSize reduced, cell;
  } cases[] = {
      {2048, 1536, 8, {256, 192}, {128, 96}}, {1024, 768, 4, {256, 192}, {128, 96}},
      {480, 640, 2, {240, 320}, {72, 96}},    {1600, 1200, 8, {200, 150}, {127, 95}},
      {1152, 864, 8, {144, 108}, {128, 96}},  {1151, 864, 4, {288, 216}, {128, 96}},
      {384, 288, 2, {192, 144}, {128, 96}},   {383, 288, 1, {383, 288}, {127, 96}},
      {64, 48, 1, {64, 48}, {128, 96}},       {4000, 100, 1, {4000, 100}, {128, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int d = thumbnailJpegDenominator(c.width, c.height);
    EXPECT_EQ(d, c.denominator);
    const CellSize reduced{(c.width + d - 1) / d, (c.height + d - 1) / d};
    EXPECT_EQ(reduced, c.reduced);
    EXPECT_EQ(fitCell(reduced.width, reduced.height), c.cell);
  }
  EXPECT_EQ(fitCell(0, 10), CellSize{});
}

TEST(ThumbnailSource, DecodesEachKindOrGivesThePlaceholder) {
  testing::TempDir dir;
  plugins::PluginHost noPlugins(dir.path());
  const std::string jpeg = dir.path() + "/big.JPG";
  ASSERT_TRUE(testing::writeJpeg(jpeg, 1600, 1200));
  const std::string bmp = dir.path() + "/small.bmp";
  ASSERT_TRUE(testing::writeBmp(bmp, 40, 30, 3));

  graphics::Dib out;
  ASSERT_EQ(loadThumbnail(jpeg, noPlugins, out), ThumbnailOutcome::Picture);
  EXPECT_EQ(out.width(), 200);  // decoded at one eighth
  EXPECT_EQ(out.height(), 150);

  ASSERT_EQ(loadThumbnail(bmp, noPlugins, out), ThumbnailOutcome::Picture);
  EXPECT_EQ(out.width(), 40);
  EXPECT_EQ(out.pixel(5, 7), testing::patternPicture(40, 30, 3).pixel(5, 7));

  const struct {
    const char* name;
    const char* bytes;
  } failures[] = {
      {"broken.jpg", "not a jpeg at all"},
      {"broken.bmp", "BM nonsense"},
      {"missing-plugin.png", "\x89PNG\r\n\x1a\n"},
      {"other.txt", "text"},
  };
  for (const auto& f : failures) {
    const std::string path = dir.write(f.name, f.bytes);
    ASSERT_TRUE(loadThumbnail(bmp, noPlugins, out) == ThumbnailOutcome::Picture);
    EXPECT_EQ(loadThumbnail(path, noPlugins, out), ThumbnailOutcome::Placeholder) << f.name;
    EXPECT_TRUE(out.empty()) << f.name;
  }
  EXPECT_EQ(loadThumbnail(dir.path() + "/gone.jpg", noPlugins, out), ThumbnailOutcome::Placeholder);
}

}  // namespace
}  // namespace picsort::thumbs
