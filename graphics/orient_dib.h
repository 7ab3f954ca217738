// Turning and mirroring a picture into the upright position its EXIF
// orientation describes.
#pragma once

#include "graphics/dib.h"

namespace picsort::graphics {

// Rewrites `picture` (any depth, palette kept) as it is to be shown for EXIF
// orientation 1..8: 2 mirrored, 3 half turn, 4 flipped, 5 transposed,
// 6 quarter turn clockwise, 7 transversed, 8 quarter turn anticlockwise.
// Values outside 2..8 leave it as it is; so does a failed allocation.
void orientDib(Dib& picture, int orientation);

}  // namespace picsort::graphics
