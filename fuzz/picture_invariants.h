// Checks shared by the picture fuzzers: a decoded picture is consistent, a
// refused one left the bitmap empty. Each failed check aborts, which the
// fuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstdlib>

#include "graphics/dib.h"

namespace picsort::fuzz {

// A picture the decoders hand over: a size within the cap, a depth the bitmap
// knows, a pixel buffer as large as its rows, a colour table for 8 bits or less.
inline void checkPicture(const graphics::Dib& picture) {
  if (picture.empty() || picture.width() < 0 || picture.height() < 0) std::abort();
  if (static_cast<std::uint64_t>(picture.width()) * static_cast<std::uint64_t>(picture.height()) >
      graphics::kMaxPixels) {
    std::abort();
  }
  if (picture.bits() == nullptr || picture.stride() != graphics::dibStride(picture.width(), picture.bitCount())) {
    std::abort();
  }
  if (picture.bitCount() <= 8 && picture.palette().empty()) std::abort();
  // Touch the first and the last row, so a short buffer shows under the address checker.
  volatile std::uint8_t sink = picture.row(0)[0];
  sink = picture.row(picture.height() - 1)[picture.stride() - 1];
  (void)sink;
}

// A decode's outcome: `ok` with a consistent picture, or an empty bitmap.
inline void checkOutcome(bool ok, const graphics::Dib& picture) {
  if (ok) {
    checkPicture(picture);
  } else if (!picture.empty()) {
    std::abort();
  }
}

}  // namespace picsort::fuzz
