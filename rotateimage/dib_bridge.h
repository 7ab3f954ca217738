// Conversions between the shared in-memory picture and BMP file images.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/dib.h"
#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

// The picture as a BMP file image (no guard byte): its own depth and colour
// table, 16 bits as 5-5-5; an empty vector for an empty picture.
std::vector<std::uint8_t> encodeDib(const graphics::Dib& dib);

// encodeDib straight into `image`, its storage reused, followed by `guard`
// zero bytes the file size does not count; emptied for an empty picture.
void encodeDibInto(const graphics::Dib& dib, BmpBuffer& image, std::size_t guard);

// Loads `dib` from a valid 8- or 24-bit image; false (and `dib` cleared) otherwise.
bool decodeDib(std::span<const std::uint8_t> image, graphics::Dib& dib);

}  // namespace picsort::rotateimage
