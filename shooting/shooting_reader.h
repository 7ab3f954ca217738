// Reads what the camera recorded about the picture file at a path: JPEG,
// HEIF, WebP and TIFF from their EXIF block (libexif; TIFF's tags through
// libtiff), camera RAW from LibRaw's fields. Reads only the file's metadata,
// never its picture data.
#pragma once

#include <string>

#include "shooting/shooting_data.h"

namespace picsort::shooting {

// The shooting data of the file at `path`, and its size in bytes; a file
// without metadata (PNG, GIF, BMP, or a file that cannot be read) gives only
// its size, or nothing at all when it cannot be opened.
ShootingData readShootingData(const std::string& path);

}  // namespace picsort::shooting
