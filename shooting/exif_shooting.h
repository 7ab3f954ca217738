// The shooting data an EXIF block records, read with libexif.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "shooting/shooting_data.h"

namespace picsort::shooting {

// Fills `data` from an APP1 Exif body ("Exif\0\0" and the TIFF block); a
// value the block does not hold, or holds as zero where zero means nothing
// (an exposure time, an f-number, a blank date), leaves its field as it was.
void readExifShooting(std::span<const std::uint8_t> exif, ShootingData& data);

// "YYYY:MM:DD HH:MM:SS" as EXIF and TIFF write it; nothing for a blank or impossible date.
std::optional<TakenAt> parseExifDate(std::string_view text);

}  // namespace picsort::shooting
