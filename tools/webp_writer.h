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

// A still lossless WebP, with an alpha channel when `alpha` and an ICCP chunk
// holding `profile` when that is not empty; empty when libwebp refused.
std::string encodeWebp(const WebpFrame& frame, bool alpha, const std::vector<std::uint8_t>& profile = {});

// A lossless animation of the frames, 100 ms each; empty when libwebp refused.
std::string encodeWebpAnimation(const std::vector<WebpFrame>& frames);

}  // namespace picsort::testing
