// Conversions between the shared in-memory picture and BMP file images.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/dib.h"

namespace picsort::rotateimage {

// The picture as a BMP file image (no guard byte): its own depth and colour
// table, 16 bits as 5-5-5; an empty vector for an empty picture.
std::vector<std::uint8_t> encodeDib(const graphics::Dib& dib);

// Loads `dib` from a valid 8- or 24-bit image; false (and `dib` cleared) otherwise.
bool decodeDib(std::span<const std::uint8_t> image, graphics::Dib& dib);

}  // namespace picsort::rotateimage
