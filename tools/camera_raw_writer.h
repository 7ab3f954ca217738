// Writes the smallest Fujifilm RAF and Canon CR3 and CRW files that LibRaw opens and
// Exiv2 reads, byte by byte: a header or box tree with the camera's EXIF
// (make, model, orientation), the embedded JPEG previews where each camera
// keeps them, and raw samples LibRaw takes for the sensor data. Fixtures of
// the RAW plug-in tests and benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::testing {

struct CameraRawPicture {
  int rawWidth = 96;  // the sensor data's size (even)
  int rawHeight = 64;
  bool flatRaw = false;  // every raw sample 0, as a file whose image data was lost reads
  int orientation = 1;   // the EXIF orientation of the camera's IFD 0
  // The preview: RAF's JPEG (with the camera's EXIF put before its frame, as
  // the camera writes it), CR3's PRVW box (left out when empty), CRW's JPEG record.
  std::vector<std::uint8_t> previewJpeg;
  int previewWidth = 0;
  int previewHeight = 0;
  // CR3's THMB box in Canon's metadata box, when not empty (the camera's is 160 × 120).
  std::vector<std::uint8_t> thumbnailJpeg;
  int thumbnailWidth = 0;
  int thumbnailHeight = 0;
};

// A RAF: the "FUJIFILMCCD-RAW" header with the offsets and lengths of the
// JPEG, the CFA header (raw size) and the CFA data (unpacked 16-bit samples).
std::vector<std::uint8_t> rafFile(const CameraRawPicture& picture);

// A CR3: ftyp "crx ", moov with Canon's uuid box (CMT1, THMB) and one raw
// track (CRAW with its CMP1 header, pointing into mdat), the preview's uuid
// box with PRVW, then mdat with the raw samples.
std::vector<std::uint8_t> cr3File(const CameraRawPicture& picture);

// A CRW: the CIFF header and heap with the make and model, the picture's
// size and rotation (orientations 1, 3, 6 and 8 only), the JPEG (0x2007) and
// the raw samples (0x2005).
std::vector<std::uint8_t> crwFile(const CameraRawPicture& picture);

// Writes `bytes` to `path`; false when that failed.
bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace picsort::testing
