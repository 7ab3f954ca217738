// Keeps a window restored from the settings on the screens: its size between
// its minimum and the available area, its frame inside that area.
#pragma once

#include <vector>

namespace picsort::settings {

// A rectangle in screen pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The restored geometry `wanted` (any values the settings held) fitted to the
// screen whose available area it overlaps most (the first area when it
// overlaps none): width and height at least `minimumWidth`/`minimumHeight`,
// at most that area's unless the minimum is larger; the position moved so the
// window lies inside the area as far as its size allows. With no areas at all,
// only the size is bounded by the minimum. Never overflows, whatever the input.
ScreenRect boundWindow(const ScreenRect& wanted, const std::vector<ScreenRect>& availableAreas, int minimumWidth,
                       int minimumHeight);

}  // namespace picsort::settings
