// A PNG's colours shown as browsers show them: its iCCP profile first, else
// its sRGB chunk, else its gAMA (and cHRM) values converted to sRGB; a PNG
// with none of them is sRGB already.
#pragma once

#include "graphics/dib.h"
#include "graphics/png_metadata.h"

namespace picsort::graphics {

// Converts `picture`, decoded from a PNG with the chunks `colour`, to sRGB:
// 24- and 32-bit pixels in place, the colour table of 1-, 4- and 8-bit
// pictures. A gamma within libpng's own threshold of sRGB's 1/2.2 with
// sRGB's primaries (or none given) counts as sRGB. True when the colours changed.
bool convertPngColourToSrgb(const PngColour& colour, Dib& picture);

}  // namespace picsort::graphics
