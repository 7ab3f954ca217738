#include "tests/graphics/bmp_bytes.h"

namespace picsort::testing {

namespace {
void put(Bytes& b, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

Bytes words32(std::initializer_list<std::uint32_t> values) {
  Bytes b;
  for (std::uint32_t v : values) put(b, v, 4);
  return b;
}

Bytes build(const BmpSpec& s) {
  Bytes header;
  put(header, s.headerSize, 4);
  if (s.headerSize == 12) {
    put(header, static_cast<std::uint32_t>(s.width), 2);
    put(header, static_cast<std::uint32_t>(s.height), 2);
    put(header, s.planes, 2);
    put(header, s.bitCount, 2);
  } else {
    put(header, static_cast<std::uint32_t>(s.width), 4);
    put(header, static_cast<std::uint32_t>(s.height), 4);
    put(header, s.planes, 2);
    put(header, s.bitCount, 2);
    put(header, s.compression, 4);
    put(header, static_cast<std::uint32_t>(s.pixels.size()), 4);
    put(header, 2835, 4);
    put(header, 2835, 4);
    put(header, s.colourCount, 4);
    put(header, 0, 4);
    if (s.headerSize > 40) {
      Bytes extra = s.masks;
      extra.resize(s.headerSize - 40, 0);
      header.insert(header.end(), extra.begin(), extra.end());
    } else {
      header.insert(header.end(), s.masks.begin(), s.masks.end());
    }
  }
  for (std::uint32_t c : s.palette) put(header, c, s.headerSize == 12 ? 3 : 4);
  const std::uint32_t off = s.offBits >= 0 ? static_cast<std::uint32_t>(s.offBits) : 14 + header.size();
  Bytes file{'B', 'M'};
  put(file, static_cast<std::uint32_t>(14 + header.size() + s.pixels.size()), 4);
  put(file, 0, 4);
  put(file, off, 4);
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), s.pixels.begin(), s.pixels.end());
  return file;
}

}  // namespace picsort::testing
