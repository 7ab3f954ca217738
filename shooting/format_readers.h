// The readers behind readShootingData, one per kind of file: each fills what
// its file records into `data` and leaves the rest unset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shooting/shooting_data.h"

namespace picsort::shooting {

// The APP1-style Exif body ("Exif\0\0" and the TIFF block) of a HEIF file's
// primary picture, read with libheif; empty when it has none.
std::vector<std::uint8_t> heifExifBlock(const std::string& path);

// The same of a WebP file's EXIF chunk, found by walking its RIFF chunks.
std::vector<std::uint8_t> webpExifBlock(const std::string& path);

// A TIFF file's IFD 0 and Exif IFD, read with libtiff.
void readTiffShooting(const std::string& path, ShootingData& data);

// A camera RAW file, from LibRaw's own fields (no development).
void readRawShooting(const std::string& path, ShootingData& data);

}  // namespace picsort::shooting
