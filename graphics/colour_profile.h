// Embedded ICC profiles applied with Little CMS, so that every picture is
// held in sRGB.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/dib.h"

namespace picsort::graphics {

// Converts `picture` from the colours of `profile` (an ICC profile's bytes)
// to sRGB: 24- and 32-bit pixels in place, the colour table of 1-, 4- and
// 8-bit pictures (grey ones included). Nothing changes, at no cost beyond
// reading the profile's header and primaries, when the profile is sRGB
// itself; nor when it is damaged, of another colour space than the picture
// (a CMYK profile) or the picture is 16-bit. True when the colours changed.
bool convertToSrgb(std::span<const std::uint8_t> profile, Dib& picture);

}  // namespace picsort::graphics
