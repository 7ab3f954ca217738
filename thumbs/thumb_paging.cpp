#include "thumbs/thumb_paging.h"

#include <algorithm>

namespace picsort::thumbs {

void ThumbPaging::build(int count) {
  count_ = std::max(0, count);
  position_ = 0;
}

bool ThumbPaging::setPosition(int position) {
  const int clamped = std::clamp(position, 0, upperBound());
  if (clamped == position_) return false;
  position_ = clamped;
  return true;
}

int ThumbPaging::filledCells() const { return std::clamp(count_ - position_, 0, kCells); }

int thumbnailJpegDenominator(int width, int height) {
  const int qw = width / kCellWidth;
  const int qh = height / kCellHeight;
  for (int denominator : {8, 4, 2}) {
    if (qw > denominator && qh > denominator) return denominator;
  }
  return 1;
}

CellSize fitCell(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const float sx = static_cast<float>(kCellWidth) / static_cast<float>(width);
  const float sy = static_cast<float>(kCellHeight) / static_cast<float>(height);
  const float s = sx < sy ? sx : sy;
  // The product is taken wider than single precision, so 200 × 0.64f stays below 128.
  return {static_cast<int>(static_cast<double>(width) * s), static_cast<int>(static_cast<double>(height) * s)};
}

}  // namespace picsort::thumbs
