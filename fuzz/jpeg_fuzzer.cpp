// The JPEG decoder as the viewer calls it (full size, with the option pair
// chosen by the input's length) and as the thumbnails call it (reduced);
// when both succeed, the reduced size is the full size divided and rounded up.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/picture_invariants.h"
#include "graphics/jpeg_codec.h"
#include "thumbs/thumb_paging.h"

using picsort::graphics::Dib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const picsort::graphics::JpegOptions options{(size & 1) != 0, (size & 2) != 0};
  Dib full;
  int reports = 0;
  const auto progress = [&reports](picsort::graphics::JpegStage, int) { ++reports; };
  const bool shown = picsort::graphics::decodeJpeg(bytes, options, full, progress).ok();
  picsort::fuzz::checkOutcome(shown, full);
  if (reports < 2) std::abort();  // Start and End at least, whatever the outcome

  Dib thumbnail;
  int denominator = 1;
  const auto scale = [&denominator](int w, int h) {
    return denominator = picsort::thumbs::thumbnailJpegDenominator(w, h);
  };
  const bool reduced = picsort::graphics::decodeJpegScaled(bytes, scale, thumbnail).ok();
  picsort::fuzz::checkOutcome(reduced, thumbnail);
  if (shown && reduced) {
    if (thumbnail.width() != (full.width() + denominator - 1) / denominator ||
        thumbnail.height() != (full.height() + denominator - 1) / denominator) {
      std::abort();
    }
  }
  return 0;
}
