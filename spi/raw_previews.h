// The embedded previews of a camera RAW as Exiv2's preview manager finds
// them: in maker notes, XMP, CR3's boxes and RAF's header, where LibRaw may
// not look.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace picsort::spi {

// The JPEG preview with the longest side (by its frame header) Exiv2 finds in
// the RAW file named `filename`, or (when `filename` is null) in `bytes`;
// empty when there is none or Exiv2 cannot read the file.
std::vector<std::uint8_t> largestExiv2JpegPreview(const char* filename, std::span<const std::uint8_t> bytes);

}  // namespace picsort::spi
