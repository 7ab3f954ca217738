#include "graphics/bmp_bitfields.h"

#include <bit>

#include "graphics/bmp_format.h"

namespace picsort::graphics::bmp {

MaskChannel::MaskChannel(std::uint32_t mask) : mask_(mask) {
  if (mask == 0) return;
  shift_ = std::countr_zero(mask);
  max_ = mask >> shift_;
}

void convertBitFieldRow(const std::uint8_t* src, int srcBits, const BitFields& fields, int width, std::uint8_t* dst,
                        int dstBits) {
  const int srcStep = srcBits / 8, dstStep = dstBits / 8;
  for (int x = 0; x < width; ++x, src += srcStep, dst += dstStep) {
    const std::uint32_t v = srcBits == 16 ? get16(src) : get32(src);
    dst[0] = fields.blue(v);
    dst[1] = fields.green(v);
    dst[2] = fields.red(v);
    if (dstStep == 4) dst[3] = 0;
  }
}

}  // namespace picsort::graphics::bmp
