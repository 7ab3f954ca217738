#include "view/zoom_rules.h"

#include <algorithm>
#include <cstdint>

namespace picsort::view {

DisplayBases displayBases(int loadedWidth, int loadedHeight, int angle) {
  if (angle == 90 || angle == 270) return {loadedHeight, loadedWidth};
  return {loadedWidth, loadedHeight};
}

ZoomedSize sizeAtPercent(int percent, DisplayBases bases) {
  const auto scaled = [percent](int basis) {
    return static_cast<int>(static_cast<std::int64_t>(percent) * basis / 100);
  };
  return {scaled(bases.width), scaled(bases.height), percent};
}

int smallestVisibleZoom(DisplayBases bases) {
  const int side = std::min(bases.width, bases.height);
  if (side <= 0) return 1;
  // percent × side / 100 must exceed one half.
  return 50 / side + 1;
}

float renderScale(int width, int height, DisplayBases bases, float scale) {
  // The scales at which each side rounds to its cut length: [(n - ½) / basis, (n + ½) / basis).
  const double w = bases.width, h = bases.height;
  const double low = std::max((width - 0.5) / w, (height - 0.5) / h);
  const double high = std::min((width + 0.5) / w, (height + 0.5) / h);
  return low < high ? static_cast<float>((low + high) / 2) : scale;
}

bool fitInto(int width, int height, DisplayBases bases, float maxScale, ZoomedSize& fitted) {
  if (bases.width <= 0 || bases.height <= 0) return false;
  // Every step is stored in single precision, as the window's arithmetic does.
  const float sx = static_cast<float>(width) / static_cast<float>(bases.width);
  const float sy = static_cast<float>(height) / static_cast<float>(bases.height);
  float scale = sx < sy ? sx : sy;
  scale = std::min(scale, maxScale);
  const float fittedHeight = static_cast<float>(bases.height) * scale;
  const float fittedWidth = static_cast<float>(bases.width) * scale;
  const float zoom = scale * 100.0f;
  fitted = {static_cast<int>(fittedWidth), static_cast<int>(fittedHeight), static_cast<int>(zoom)};
  fitted.scale = renderScale(fitted.width, fitted.height, bases, scale);
  const int smallest = smallestVisibleZoom(bases);
  if (fitted.zoom < smallest) {
    // Too small to show whole: the control holds the picture at the smallest
    // zoom (at least a pixel each way), so the view scrolls over all of it.
    fitted = sizeAtPercent(smallest, bases);
    fitted.width = std::max(fitted.width, 1);
    fitted.height = std::max(fitted.height, 1);
  }
  return true;
}

bool fitToView(int viewWidth, int viewHeight, DisplayBases bases, ZoomedSize& fitted) {
  return fitInto(viewWidth - 4, viewHeight - 4, bases, 2.0f, fitted);
}

int clampTrackPosition(int position) { return std::clamp(position, kTrackMin, kTrackMax); }

int steppedZoom(int zoom, bool in) {
  if (in) {
    const int next = std::max(kTrackMin, (zoom / kZoomStep + 1) * kZoomStep);
    return next <= kStepZoomMax ? next : std::max(zoom, kStepZoomMax);
  }
  const int previous = std::min(kStepZoomMax, (zoom + kZoomStep - 1) / kZoomStep * kZoomStep - kZoomStep);
  return previous >= kTrackMin ? previous : std::min(zoom, kTrackMin);
}

}  // namespace picsort::view
