// The memory a format plug-in's library needs beside the picture, held to the
// same picture budget as every other decode: the library's own buffers and
// then the two copies of the picture the host holds at once.
#pragma once

#include <cstdint>

#include "graphics/picture_budget.h"

namespace picsort::spi {

// True when `libraryBytes` (UINT64_MAX for absurd claims) and the host's two
// 24-bit copies of a width × height picture fit the picture budget together.
inline bool fitsWorkingBudget(std::uint64_t libraryBytes, std::int64_t width, std::int64_t height) {
  const std::uint64_t picture = graphics::pictureBytes(width, height, 24, 2);
  const std::uint64_t budget = graphics::pictureBudgetBytes();
  return libraryBytes <= budget && picture <= budget - libraryBytes;
}

}  // namespace picsort::spi
