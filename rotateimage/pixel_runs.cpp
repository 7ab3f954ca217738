#include "rotateimage/pixel_runs.h"

#include <cstring>

namespace picsort::rotateimage {

namespace {

void portableStrided(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                     const ColourStage* stage, bool) {
  if (n == 0) return;
  if (!stage && step == 3) {
    std::memcpy(to, from, 3 * n);
    return;
  }
  // Every pixel but the last moves as a word; the last as its 3 bytes.
  std::uint32_t px;
  for (std::size_t i = 0;; ++i, from += step) {
    std::memcpy(&px, from, 4);
    if (stage) px = stage->apply(px & 0x00FFFFFFu);
    if (i + 1 == n) break;
    std::memcpy(to + 3 * i, &px, 4);
  }
  std::memcpy(to + 3 * (n - 1), &px, 3);
}

void portableTurned(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t next, std::uint8_t* to,
                    std::ptrdiff_t toNext, std::size_t n, const ColourStage* stage) {
  for (int j = 0; j < kTurnedRows; ++j, from += next, to += toNext) portableStrided(from, step, to, n, stage, false);
}

constexpr PixelRuns kPortable{"portable", portableStrided, portableTurned};

}  // namespace

const PixelRuns& portablePixelRuns() { return kPortable; }

const PixelRuns& pixelRuns() {
  static const PixelRuns& best = avx512PixelRuns() ? *avx512PixelRuns() : kPortable;
  return best;
}

}  // namespace picsort::rotateimage
