#include "graphics/jpeg_scan_count.h"

#include <cstring>

namespace picsort::graphics::jpeg {

namespace {

constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kEoi = 0xD9;

// Markers without a length field: SOI, EOI, TEM and the restart markers.
bool standsAlone(std::uint8_t marker) {
  return marker == 0xD8 || marker == kEoi || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

long countScans(std::span<const std::uint8_t> bytes) {
  long scans = 0;
  std::size_t pos = 0;
  const std::size_t size = bytes.size();
  while (pos < size) {
    const void* found = std::memchr(bytes.data() + pos, 0xFF, size - pos);
    if (found == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data()) + 1;
    while (pos < size && bytes[pos] == 0xFF) ++pos;  // fill bytes before a marker
    if (pos >= size) break;
    const std::uint8_t marker = bytes[pos++];
    if (marker == 0x00 || standsAlone(marker)) {
      if (marker == kEoi) break;
      continue;  // a stuffed byte or a marker without a segment
    }
    if (size - pos < 2) break;
    const std::size_t length = (std::size_t{bytes[pos]} << 8) | bytes[pos + 1];
    if (marker == kSos) ++scans;
    // The scan header is skipped; its entropy-coded data follows and is walked byte by byte.
    pos += length;
  }
  return scans;
}

}  // namespace picsort::graphics::jpeg
