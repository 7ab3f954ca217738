// Where a pixel of the upright picture lies in the picture as a file stores
// it, for each EXIF/TIFF orientation, from the orientation's meaning (which
// side of the upright picture the stored first row and first column become).
#pragma once

#include <utility>

namespace picsort::testing {

// Stored (column, row) of upright pixel (x, y); `width` × `height` is the stored size.
inline std::pair<int, int> storedPosition(int orientation, int x, int y, int width, int height) {
  switch (orientation) {
    case 2:  // first row at the top, first column on the right
      return {width - 1 - x, y};
    case 3:  // first row at the bottom, first column on the right
      return {width - 1 - x, height - 1 - y};
    case 4:  // first row at the bottom, first column on the left
      return {x, height - 1 - y};
    case 5:  // first row on the left, first column at the top
      return {y, x};
    case 6:  // first row on the right, first column at the top
      return {y, height - 1 - x};
    case 7:  // first row on the right, first column at the bottom
      return {width - 1 - y, height - 1 - x};
    case 8:  // first row on the left, first column at the bottom
      return {width - 1 - y, x};
    default:
      return {x, y};
  }
}

}  // namespace picsort::testing
