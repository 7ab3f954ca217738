// Embedded ICC profiles applied with Little CMS, so that every picture is
// held in sRGB.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "graphics/dib.h"

namespace picsort::graphics {

// Converts `picture` from the colours of `profile` (an ICC profile's bytes)
// to sRGB: 24- and 32-bit pixels in place, the colour table of 1-, 4- and
// 8-bit pictures (grey ones included). Nothing changes, at no cost beyond
// reading the profile's header and primaries, when the profile is sRGB
// itself; nor when it is damaged, of another colour space than the picture
// (a CMYK profile) or the picture is 16-bit. True when the colours changed.
bool convertToSrgb(std::span<const std::uint8_t> profile, Dib& picture);

// The conversion of convertToSrgb for 24- and 32-bit pictures, run on helper
// threads over rows as a decoder finishes them, so that it goes on alongside
// the decode. Does nothing when `profile` needs no conversion.
class SrgbRowConversion {
 public:
  explicit SrgbRowConversion(std::span<const std::uint8_t> profile);
  // Finishes the conversion.
  ~SrgbRowConversion();
  SrgbRowConversion(const SrgbRowConversion&) = delete;
  SrgbRowConversion& operator=(const SrgbRowConversion&) = delete;

  // Rows 0 .. rowsDone - 1 of `picture` (the same picture every time, of its
  // final size) hold their final pixels. Told from one thread; a picture of
  // another depth is left alone.
  void rowsReady(Dib& picture, int rowsDone) noexcept;
  // Converts what is left of the rows told and waits for the helpers; true
  // when every row of the picture was converted.
  bool finish() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace picsort::graphics
