// Writes WebP files on libwebp (lossless, so every pixel is known), still or
// animated: fixtures of the plug-in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::testing {

// One frame: width × height pixels of R,G,B,A, rows top first.
struct WebpFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Metadata chunks of a still WebP; empty ones are left out.
struct WebpChunks {
  std::vector<std::uint8_t> iccp;  // an ICC profile
  std::vector<std::uint8_t> exif;  // a TIFF-structured EXIF block, as WebP stores it (no "Exif" prefix)
};

// A still lossless WebP, with an alpha channel when `alpha` and the given
// chunks; empty when libwebp refused.
std::string encodeWebp(const WebpFrame& frame, bool alpha, const WebpChunks& chunks = {});

// A lossless animation of the frames, 100 ms each; empty when libwebp refused.
std::string encodeWebpAnimation(const std::vector<WebpFrame>& frames);

}  // namespace picsort::testing
