// The sketch filter: a grey pencil drawing of a picture, strong edges dark
// and flat areas white.
#pragma once

#include <span>

#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

// Fills `sketch` with an 8-bit grey-ramp image of the source's size. Only
// valid 8- and 24-bit sources are used; for anything else `sketch` is left
// as it is and the result is false.
bool makeSketch(const BmpView& src, BmpBuffer& sketch);

}  // namespace picsort::rotateimage
