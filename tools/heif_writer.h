// Writes HEIC files on libheif's HEVC encoder: fixtures of the plug-in tests
// and benchmarks. HEVC is lossy, so a reader compares within a tolerance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::testing {

struct HeicPicture {
  int width = 0;
  int height = 0;
  bool alpha = false;
  std::vector<std::uint8_t> samples;  // R,G,B (R,G,B,A with alpha) rows, top first
  int quality = 90;
  std::vector<std::uint8_t> iccProfile;  // stored as the picture's colour profile, when not empty
  int orientation = 1;                   // an EXIF orientation, stored as libheif's irot and imir transforms
  bool av1 = false;                      // AVIF (libheif's AV1 encoder) instead of HEVC
  const char* majorBrand = nullptr;      // four letters written over the file type box's major brand
};

// Writes `picture` to `path`; false when libheif has no encoder for it or refused.
bool writeHeic(const std::string& path, const HeicPicture& picture);

}  // namespace picsort::testing
