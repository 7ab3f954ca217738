// Conversion of BMP pixels given by colour bit masks (BI_BITFIELDS).
#pragma once

#include <cstdint>

namespace picsort::graphics::bmp {

// One colour channel of a bit-field pixel, scaled to 0..255.
class MaskChannel {
 public:
  explicit MaskChannel(std::uint32_t mask);
  std::uint8_t operator()(std::uint32_t pixel) const {
    if (max_ == 0) return 0;
    const std::uint64_t v = (pixel & mask_) >> shift_;
    return static_cast<std::uint8_t>((v * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_ = 0;
  std::uint64_t max_ = 0;
};

// Red, green and blue masks of a bit-field picture.
struct BitFields {
  MaskChannel red, green, blue;
};

// Converts one row of `width` 16- or 32-bit pixels to B,G,R (24 bits) or B,G,R,0 (32 bits).
void convertBitFieldRow(const std::uint8_t* src, int srcBits, const BitFields& fields, int width, std::uint8_t* dst,
                        int dstBits);

}  // namespace picsort::graphics::bmp
