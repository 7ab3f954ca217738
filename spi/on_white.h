// A colour channel with its alpha composited on white, as PICSORT shows
// transparent pictures.
#pragma once

#include <cstdint>

namespace picsort::spi {

// C' = C·a + white·(1 − a), rounded to nearest.
inline std::uint8_t onWhite(unsigned colour, unsigned alpha) {
  return static_cast<std::uint8_t>((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace picsort::spi
