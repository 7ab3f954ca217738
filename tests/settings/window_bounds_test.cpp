// The restored window geometry kept on the screens.
#include "settings/window_bounds.h"

#include <gtest/gtest.h>

#include <climits>

namespace picsort::settings {
namespace {

struct BoundsCase {
  const char* name;
  ScreenRect wanted;
  ScreenRect expected;
};

// Two screens side by side; the right one is smaller and starts lower.
const std::vector<settings::ScreenRect> kScreens = {{0, 0, 1920, 1040}, {1920, 200, 1280, 800}};
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 200;

class WindowBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(WindowBounds, FitsTheScreenItOverlapsMost) {
  const BoundsCase& c = GetParam();
  EXPECT_EQ(settings::boundWindow(c.wanted, kScreens, kMinWidth, kMinHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowBounds,
    ::testing::Values(
        BoundsCase{"inside_stays", {100, 50, 723, 557}, {100, 50, 723, 557}},
        BoundsCase{"largest_int_size", {0, 0, INT_MAX, INT_MAX}, {0, 0, 1920, 1040}},
        BoundsCase{"largest_int_position", {INT_MAX, INT_MAX, 723, 557}, {1920 - 723, 1040 - 557, 723, 557}},
        BoundsCase{"smallest_int_everything", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {0, 0, kMinWidth, kMinHeight}},
        BoundsCase{"zero_size_gets_minimum", {10, 10, 0, 0}, {10, 10, kMinWidth, kMinHeight}},
        BoundsCase{"hanging_off_the_right", {1800, 100, 723, 557}, {1920, 200, 723, 557}},
        BoundsCase{"mostly_on_the_second", {1900, 300, 1000, 500}, {1920, 300, 1000, 500}},
        BoundsCase{"too_tall_for_the_second", {2000, 300, 1000, 1000}, {2000, 200, 1000, 800}},
        BoundsCase{"off_every_screen", {-5000, -5000, 723, 557}, {0, 0, 723, 557}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

TEST(WindowBounds, MinimumWinsOverATinyScreen) {
  EXPECT_EQ(settings::boundWindow({50, 50, 723, 557}, {{0, 0, 200, 100}}, kMinWidth, kMinHeight),
            (settings::ScreenRect{0, 0, kMinWidth, kMinHeight}));
}

TEST(WindowBounds, NoScreensBoundsOnlyTheSize) {
  EXPECT_EQ(settings::boundWindow({7, 8, -1, 0}, {}, kMinWidth, kMinHeight),
            (settings::ScreenRect{7, 8, kMinWidth, kMinHeight}));
}

}  // namespace
}  // namespace picsort::settings
