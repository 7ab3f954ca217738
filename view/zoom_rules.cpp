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

bool fitToView(int viewWidth, int viewHeight, DisplayBases bases, ZoomedSize& fitted) {
  if (bases.width <= 0 || bases.height <= 0) return false;
  // Every step is stored in single precision, as the window's arithmetic does.
  const float sx = static_cast<float>(viewWidth - 4) / static_cast<float>(bases.width);
  const float sy = static_cast<float>(viewHeight - 4) / static_cast<float>(bases.height);
  float scale = sx < sy ? sx : sy;
  scale = std::min(scale, 2.0f);
  const float height = static_cast<float>(bases.height) * scale;
  const float width = static_cast<float>(bases.width) * scale;
  const float zoom = scale * 100.0f;
  fitted = {static_cast<int>(width), static_cast<int>(height), static_cast<int>(zoom)};
  return true;
}

int clampTrackPosition(int position) { return std::clamp(position, kTrackMin, kTrackMax); }

}  // namespace picsort::view
