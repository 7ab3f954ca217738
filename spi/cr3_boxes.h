// A check of a CR3's box tree before LibRaw parses it. LibRaw 0.20 descends
// into a box's content after a header of a fixed length without checking
// that the box holds that much: a box shorter than its header makes it parse
// the rest of the file again at every level, which takes practically forever.
#pragma once

#include <cstdint>
#include <span>

namespace picsort::spi {

// False when the file named `filename` (or, when that is null, `bytes`) is a
// CR3 by its ftyp box and one of the boxes LibRaw would descend into does not
// lie within its parent or is shorter than the header LibRaw skips in it.
bool libRawMayParse(const char* filename, std::span<const std::uint8_t> bytes);

}  // namespace picsort::spi
