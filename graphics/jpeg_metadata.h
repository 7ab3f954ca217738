// The metadata segments of a JPEG file: its EXIF block and its embedded ICC
// profile, read from the markers before the first scan.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::graphics {

// What a JPEG's header carries besides the picture.
struct JpegMetadata {
  std::vector<std::uint8_t> exif;  // the first APP1 Exif body ("Exif\0\0" and the TIFF block), or empty
  std::vector<std::uint8_t> icc;   // the APP2 ICC_PROFILE chunks joined in order, or empty when absent or broken
};

// Walks the markers of the JPEG at `path` up to its first scan, reading only
// the EXIF and ICC segments. A file that is not a JPEG, or whose markers are
// broken, gives what was found before the damage.
JpegMetadata readJpegMetadata(const std::string& path);

}  // namespace picsort::graphics
