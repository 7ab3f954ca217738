// Row conversions between libjpeg's sample layouts and the picture's.
#pragma once

#include <cstdint>

#include "graphics/dib.h"

namespace picsort::graphics::jpeg {

// Converts `width` C,M,Y,K samples to B,G,R. Adobe files store the inks
// inverted (255 = no ink); others store them plainly.
void cmykToBgr(const std::uint8_t* cmyk, int width, bool adobeInverted, std::uint8_t* bgr);

// Writes row y (from the top) of `picture`, whatever its depth, as B,G,R samples.
void dibRowToBgr(const Dib& picture, int y, std::uint8_t* bgr);

}  // namespace picsort::graphics::jpeg
