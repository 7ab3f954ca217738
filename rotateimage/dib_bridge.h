// Conversions between the shared in-memory picture and BMP file images.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/dib.h"
#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

// The picture as a BMP file image (no guard byte): its own depth and colour
// table, 16 bits as 5-5-5; an empty vector for an empty picture.
std::vector<std::uint8_t> encodeDib(const graphics::Dib& dib);

// The 256 colours an 8-bit picture's view reads, as 0x00RRGGBB words.
using ColourTableWords = std::array<std::uint32_t, 256>;

// A view of an 8- or 24-bit picture's own rows, nothing copied: the control
// renders the loader's buffer itself. An 8-bit picture's colours are written
// to `table` (entries past its palette black; all 256 black without one),
// which must live as long as the view. False for other depths or an empty picture.
bool viewDib(const graphics::Dib& dib, ColourTableWords& table, BmpView& view);

// Loads `dib` from a valid 8- or 24-bit image; false (and `dib` cleared) otherwise.
bool decodeDib(std::span<const std::uint8_t> image, graphics::Dib& dib);

}  // namespace picsort::rotateimage
