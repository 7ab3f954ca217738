#include "spi/jpeg_size.h"

namespace picsort::spi {

namespace {

unsigned bigEndian16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }

bool isFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

bool readJpegSize(std::span<const std::uint8_t> bytes, JpegSize& size) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return false;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or a scan before any frame header
    const unsigned length = bigEndian16(&bytes[at + 2]);
    if (length < 2 || at + 2 + length > bytes.size()) return false;
    if (isFrameHeader(marker)) {
      if (length < 7) return false;
      size.height = static_cast<int>(bigEndian16(&bytes[at + 5]));
      size.width = static_cast<int>(bigEndian16(&bytes[at + 7]));
      return size.width > 0 && size.height > 0;
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace picsort::spi
