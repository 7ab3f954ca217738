#include "settings/window_bounds.h"

#include <algorithm>
#include <cstdint>

namespace picsort::settings {

namespace {

// One axis of a rectangle in 64-bit arithmetic, so that sums of any ints stay exact.
struct Span {
  std::int64_t start;
  std::int64_t length;
};

std::int64_t overlap(Span a, Span b) {
  const std::int64_t from = std::max(a.start, b.start);
  const std::int64_t to = std::min(a.start + a.length, b.start + b.length);
  return std::max<std::int64_t>(0, to - from);
}

Span horizontal(const ScreenRect& r) { return {r.left, std::max(0, r.width)}; }
Span vertical(const ScreenRect& r) { return {r.top, std::max(0, r.height)}; }

// The length clamped to [minimum, available]; the minimum wins when it is larger.
int boundLength(int wanted, int minimum, int available) {
  return std::max(std::min(wanted, available), std::max(minimum, 1));
}

// The start moved so that [start, start + length) lies inside `area`; the area's start when it is too long.
int boundStart(int start, int length, Span area) {
  const std::int64_t last = area.start + area.length - length;
  return static_cast<int>(std::max(area.start, std::min<std::int64_t>(start, last)));
}

}  // namespace

ScreenRect boundWindow(const ScreenRect& wanted, const std::vector<ScreenRect>& availableAreas, int minimumWidth,
                       int minimumHeight) {
  if (availableAreas.empty()) {
    return {wanted.left, wanted.top, std::max({wanted.width, minimumWidth, 1}),
            std::max({wanted.height, minimumHeight, 1})};
  }
  // Measured with the size already bounded by the minimum, so that a zero size still finds its screen.
  const ScreenRect probe{wanted.left, wanted.top, std::max({wanted.width, minimumWidth, 1}),
                         std::max({wanted.height, minimumHeight, 1})};
  const ScreenRect* best = &availableAreas.front();
  std::int64_t bestOverlap = 0;
  for (const ScreenRect& area : availableAreas) {
    const std::int64_t shared = overlap(horizontal(probe), horizontal(area)) * overlap(vertical(probe), vertical(area));
    if (shared > bestOverlap) {
      bestOverlap = shared;
      best = &area;
    }
  }
  ScreenRect bounded;
  bounded.width = boundLength(wanted.width, minimumWidth, best->width);
  bounded.height = boundLength(wanted.height, minimumHeight, best->height);
  bounded.left = boundStart(wanted.left, bounded.width, horizontal(*best));
  bounded.top = boundStart(wanted.top, bounded.height, vertical(*best));
  return bounded;
}

}  // namespace picsort::settings
