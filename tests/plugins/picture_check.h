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

// Every pixel of `dib` lies within `tolerance` of expect(x, y) in each of red,
// green and blue: the check for lossy formats. Stops at the first difference.
inline ::testing::AssertionResult pixelsNear(const graphics::Dib& dib, int tolerance,
                                             const std::function<std::uint32_t(int, int)>& expect) {
  for (int y = 0; y < dib.height(); ++y) {
    for (int x = 0; x < dib.width(); ++x) {
      const std::uint32_t got = dib.pixel(x, y);
      const std::uint32_t want = expect(x, y);
      for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > tolerance) {
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected " << want;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace picsort::testing
