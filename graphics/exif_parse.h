// An EXIF block parsed by libexif as it stands, owned with its allocator: the
// one parse the EXIF readers of the engines share.
#pragma once

#include <libexif/exif-data.h>

#include <cstdint>
#include <memory>
#include <span>

namespace picsort::graphics {

struct ExifMemRelease {
  void operator()(ExifMem* mem) const { exif_mem_unref(mem); }
};
struct ExifDataRelease {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

// The allocator and the parsed tags; `data` is null when nothing could be parsed.
struct ParsedExif {
  std::unique_ptr<ExifMem, ExifMemRelease> mem;
  std::unique_ptr<ExifData, ExifDataRelease> data;
};

// Parses an APP1 Exif body ("Exif\0\0" and the TIFF block): no tags added or
// fixed, maker notes kept as raw bytes.
ParsedExif parseExif(std::span<const std::uint8_t> exif);

}  // namespace picsort::graphics
