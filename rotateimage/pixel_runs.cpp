#include "rotateimage/pixel_runs.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace picsort::rotateimage {

namespace {

// How a run mixes grey into the channels before the curves.
enum class Mix { None, Partial, Full };

// A run through the colour stage, a byte at a time. Same arithmetic as
// ColourStage::apply, with the curves and weights held in locals; the full
// mix (grey 170) gives every channel (r + g + b) / 3 exactly.
template <Mix kMix>
void tunedRun(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
              const ColourStage& stage) {
  const std::uint8_t* blue = stage.curve(0);
  const std::uint8_t* green = stage.curve(1);
  const std::uint8_t* red = stage.curve(2);
  const int grey = stage.gray();
  const int keep = 510 - 2 * grey;
  for (std::size_t i = 0; i < n; ++i, from += step, to += 3) {
    int b = from[0], g = from[1], r = from[2];
    if constexpr (kMix == Mix::Full) {
      b = g = r = (b + g + r) / 3;
    } else if constexpr (kMix == Mix::Partial) {
      const int r1 = (grey * (g + b) + r * keep) / 510;
      const int g1 = (grey * (r + b) + g * keep) / 510;
      const int b1 = (grey * (r + g) + b * keep) / 510;
      r = r1;
      g = g1;
      b = b1;
    }
    to[0] = blue[b];
    to[1] = green[g];
    to[2] = red[r];
  }
}

void portableStrided(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                     const ColourStage* stage, bool) {
  if (n == 0) return;
  if (stage) {
    switch (stage->gray()) {
      case 0:
        tunedRun<Mix::None>(from, step, to, n, *stage);
        break;
      case 170:
        tunedRun<Mix::Full>(from, step, to, n, *stage);
        break;
      default:
        tunedRun<Mix::Partial>(from, step, to, n, *stage);
        break;
    }
    return;
  }
  if (step == 3) {
    std::memcpy(to, from, 3 * n);
    return;
  }
  // Every pixel but the last moves as a word; the last as its 3 bytes.
  std::uint32_t px;
  for (std::size_t i = 0;; ++i, from += step) {
    std::memcpy(&px, from, 4);
    if (i + 1 == n) break;
    std::memcpy(to + 3 * i, &px, 4);
  }
  std::memcpy(to + 3 * (n - 1), &px, 3);
}

void portableTurned(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t next, std::uint8_t* to,
                    std::ptrdiff_t toNext, std::size_t n, const ColourStage* stage) {
  for (int j = 0; j < kTurnedRows; ++j, from += next, to += toNext) portableStrided(from, step, to, n, stage, false);
}

constexpr PixelRuns kPortable{"portable", portableStrided, portableTurned, 1024};

}  // namespace

const PixelRuns& portablePixelRuns() { return kPortable; }

const PixelRuns& pixelRuns() {
  // PICSORT_PIXEL_RUNS=portable measures the portable set on a machine with wide vectors.
  static const PixelRuns& best = []() -> const PixelRuns& {
    const char* forced = std::getenv("PICSORT_PIXEL_RUNS");
    if (forced && std::string_view(forced) == "portable") return kPortable;
    if (avx512PixelRuns()) return *avx512PixelRuns();
    return avx2PixelRuns() ? *avx2PixelRuns() : kPortable;
  }();
  return best;
}

}  // namespace picsort::rotateimage
