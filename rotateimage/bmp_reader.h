// Reading any uncompressed BMP file image of 1 to 32 bits per pixel from a
// stream into the control's 8- or 24-bit source image form.
#pragma once

#include "rotateimage/bmp_image.h"
#include "rotateimage/memory_stream.h"

namespace picsort::rotateimage {

// Converts the BMP at the stream's position: 1, 4 and 8 bits become an 8-bit
// image (1-bit always black and white), every other depth a 24-bit image with
// its guard byte. On success the position moves to the start plus the file
// size the header declares. A stream that breaks the reading rules, or whose
// result would not be a valid image, leaves `image` empty and the position
// where it was; the return value says which happened.
bool readBmpStream(MemoryStream& stream, BmpBuffer& image);

}  // namespace picsort::rotateimage
