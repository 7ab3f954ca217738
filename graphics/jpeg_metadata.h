// The metadata segments of a JPEG file: its EXIF block and its embedded ICC
// profile, read from the markers before the first scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace picsort::graphics {

// What a JPEG's header carries besides the picture.
struct JpegMetadata {
  std::vector<std::uint8_t> exif;  // the first APP1 Exif body ("Exif\0\0" and the TIFF block), or empty
  std::vector<std::uint8_t> icc;   // the APP2 ICC_PROFILE chunks joined in order, or empty when absent or broken
};

// Gathers the metadata from a JPEG's segments, told in file order.
class JpegMetadataCollector {
 public:
  JpegMetadataCollector();
  ~JpegMetadataCollector();
  JpegMetadataCollector(const JpegMetadataCollector&) = delete;
  JpegMetadataCollector& operator=(const JpegMetadataCollector&) = delete;

  // True for the segments that may carry metadata (APP1, APP2): the only ones to tell.
  static bool wanted(unsigned marker);
  // The bytes a segment's body must begin with to be looked at whole (its identifier).
  static constexpr std::size_t kIdentifierBytes = 14;
  // True when a segment of `marker` beginning with `head` (up to kIdentifierBytes of
  // its body) is metadata still wanted, so that its whole body is to be told.
  bool wantsBody(unsigned marker, std::span<const std::uint8_t> head) const;
  // One whole segment body; segments that are not metadata are ignored.
  void add(unsigned marker, std::span<const std::uint8_t> body);
  // What was found; the ICC profile only when all its chunks were told.
  JpegMetadata take();

 private:
  class IccChunks;
  JpegMetadata found_;
  std::unique_ptr<IccChunks> icc_;
};

// Walks the markers of the JPEG at `path` up to its first scan, reading only
// the EXIF and ICC segments. A file that is not a JPEG, or whose markers are
// broken, gives what was found before the damage.
JpegMetadata readJpegMetadata(const std::string& path);

}  // namespace picsort::graphics
