// Turning and mirroring a picture into the upright position its EXIF
// orientation describes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/dib.h"

namespace picsort::graphics {

// Rewrites `picture` (any depth, palette kept) as it is to be shown for EXIF
// orientation 1..8: 2 mirrored, 3 half turn, 4 flipped, 5 transposed,
// 6 quarter turn clockwise, 7 transversed, 8 quarter turn anticlockwise.
// Values outside 2..8 leave it as it is; so does a failed allocation.
void orientDib(Dib& picture, int orientation);

// Some consecutive rows of a picture as stored: rows first .. first + count - 1
// (from the top) of a width × height picture, `top` the first of them and each
// next one `stride` bytes further.
struct StoredRows {
  const std::uint8_t* top;
  std::ptrdiff_t stride;
  int first;
  int count;
  int width;
  int height;
};

// Writes `rows` where they stand in `shown`, the picture upright for EXIF
// orientation 2..8 (sides swapped for 5..8), of the same depth of 8 or more
// bits. A decoder that hands over its rows band by band turns a picture
// upright while holding it only once.
void placeOriented(const StoredRows& rows, int orientation, Dib& shown);

}  // namespace picsort::graphics
