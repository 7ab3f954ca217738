// Moving runs of 24-bit pixels from the source into an output row, through
// the colour stage when one is given: a portable set, and a wide-vector set
// where the processor has one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rotateimage/color_tune.h"

namespace picsort::rotateimage {

// Output rows that PixelRuns::turned writes together.
inline constexpr int kTurnedRows = 16;

// One way of moving pixel runs; every set gives the same bytes.
struct PixelRuns {
  // Name for test and benchmark output.
  const char* name;
  // Writes n pixels (3 bytes each, nothing after the last) to `to`, read
  // from `from`, `from + step`, ... bytes apart. A pixel may be read as a
  // 4-byte word, so one byte after every pixel read must exist (the guard
  // byte). With `stage`, each pixel becomes stage->apply of it. `stream`
  // asks for stores that bypass the cache, for outputs far bigger than it.
  void (*strided)(const std::uint8_t* from, std::ptrdiff_t step, std::uint8_t* to, std::size_t n,
                  const ColourStage* stage, bool stream);
  // kTurnedRows strided runs of n pixels at once: row j reads from
  // `from + j·next` and writes to `to + j·toNext`. With next = ±3 the rows
  // are neighbouring source columns, as in a quarter turn.
  void (*turned)(const std::uint8_t* from, std::ptrdiff_t step, std::ptrdiff_t next, std::uint8_t* to,
                 std::ptrdiff_t toNext, std::size_t n, const ColourStage* stage);
  // Pixels per turned call that a quarter turn does best with: the source
  // rows it reads (one page each) stay in cache and in the address
  // translation cache for the next kTurnedRows (measured, 64 to 4096).
  std::int64_t turnedRun;
};

// Plain C++, for any processor.
const PixelRuns& portablePixelRuns();
// AVX-512 (with byte permutes); null when the processor lacks it.
const PixelRuns* avx512PixelRuns();
// AVX2; null when the processor lacks it.
const PixelRuns* avx2PixelRuns();
// The fastest set this processor runs.
const PixelRuns& pixelRuns();

}  // namespace picsort::rotateimage
