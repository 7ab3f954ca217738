// The colour-profile case of the plug-in tests: a picture of solid blocks in
// Adobe RGB, and what it looks like in sRGB.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/colour_profile.h"
#include "graphics/dib.h"
#include "tests/support/metadata_pictures.h"

namespace picsort::testing {

// Blocks in colours that Adobe RGB and sRGB show differently, 2 × 2 blocks of 8 pixels.
inline graphics::Dib adobeRgbBlocks() { return blockPicture({0xC08040, 0x40A060, 0x3060C0, 0xE0D0B0}, 2, 8); }

// `picture` converted from Adobe RGB to sRGB by the engine; fails the test if nothing changed.
inline graphics::Dib inSrgb(graphics::Dib picture) {
  EXPECT_TRUE(graphics::convertToSrgb(adobeRgbProfile(), picture));
  return picture;
}

// R,G,B(,A) samples of a 24-bit picture, rows top first.
inline std::vector<std::uint8_t> samplesOf(const graphics::Dib& picture, bool alpha) {
  std::vector<std::uint8_t> samples;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t c = picture.pixel(x, y);
      samples.insert(samples.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c)});
      if (alpha) samples.push_back(255);
    }
  }
  return samples;
}

}  // namespace picsort::testing
