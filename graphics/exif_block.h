// EXIF blocks through libexif: the orientation a picture is to be shown in,
// and the block to keep in a JPEG saved from the shown picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace picsort::graphics {

// The EXIF orientation 1..8 of an APP1 Exif body ("Exif\0\0" and the TIFF
// block), stored as an integer of any format; 1 (as stored) when the tag is
// missing, malformed or out of range.
int exifOrientation(std::span<const std::uint8_t> exif);

// The APP1 body to write into a JPEG saved from a picture shown upright at
// width × height: the source block with orientation 1, the pixel-size fields
// set to the saved size, and the embedded thumbnail (which shows the old
// pixels) dropped. Empty when `exif` is not a readable block or the result
// does not fit into one JPEG segment.
std::vector<std::uint8_t> exifForSavedPicture(std::span<const std::uint8_t> exif, int width, int height);

}  // namespace picsort::graphics
