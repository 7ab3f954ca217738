// The thumbnail of an XMP packet (xmp:Thumbnails) as Adobe's applications
// write it, read straight from the packet's text: a RAW's XMP may hold a
// preview LibRaw does not look for, and Exiv2's full XMP parse of a packet that
// large costs more than decoding the preview.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace picsort::spi {

// The base64-decoded bytes of the first xmpGImg:image element (or the older
// xapGImg:image) inside the packet's xmp:Thumbnails (or xap:Thumbnails)
// element; empty when there is none in that form or its text is not base64
// (line breaks and their character references are skipped). What the bytes
// hold is for the caller to check.
std::vector<std::uint8_t> xmpThumbnailBytes(std::string_view packet);

}  // namespace picsort::spi
