// Shared checks of the plug-in tests: decoding through PICSORT's own plug-ins
// and comparing every pixel with an expectation.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/dib.h"

namespace picsort::testing {

// The folder holding ifpng.spi and ifgif.spi.
inline std::string spiFolder() { return PICSORT_SPI_DIR; }

inline std::uint32_t rgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }
inline std::uint32_t grey(unsigned v) { return rgb(v, v, v); }

// A colour sample composited on white with an 8-bit alpha, rounded to nearest.
inline unsigned onWhite(unsigned colour, unsigned alpha) {
  return static_cast<unsigned>(std::lround(colour * alpha / 255.0 + 255.0 * (255 - alpha) / 255.0));
}

// A 16-bit sample reduced to 8 bits, rounded to nearest.
inline unsigned to8(unsigned sample16) { return static_cast<unsigned>(std::lround(sample16 / 257.0)); }

// Every pixel of `dib` equals expect(x, y); stops at the first difference.
inline ::testing::AssertionResult pixelsAre(const graphics::Dib& dib,
                                            const std::function<std::uint32_t(int, int)>& expect) {
  for (int y = 0; y < dib.height(); ++y) {
    for (int x = 0; x < dib.width(); ++x) {
      if (dib.pixel(x, y) != expect(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << dib.pixel(x, y)
                                             << ", expected " << expect(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace picsort::testing
