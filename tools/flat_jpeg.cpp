#include "tools/flat_jpeg.h"

#include <cstdint>

namespace picsort::testing {

namespace {

void put16(std::string& out, unsigned v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

void marker(std::string& out, unsigned code, unsigned length) {
  out += '\xFF';
  out += static_cast<char>(code);
  put16(out, length);
}

// A Huffman table of one one-bit code ("0") for `symbol`.
void oneCodeTable(std::string& out, unsigned tableClass, unsigned symbol) {
  marker(out, 0xC4, 2 + 1 + 16 + 1);
  out += static_cast<char>(tableClass << 4);
  out += '\x01';
  out.append(15, '\0');
  out += static_cast<char>(symbol);
}

// A scan of components firstComponent .. firstComponent + count - 1, all on tables 0.
void scanHeader(std::string& out, int firstComponent, int count, unsigned first, unsigned last) {
  marker(out, 0xDA, static_cast<unsigned>(6 + 2 * count));
  out += static_cast<char>(count);
  for (int c = 0; c < count; ++c) {
    out += static_cast<char>(firstComponent + c);
    out += '\x00';  // DC and AC table 0
  }
  out += static_cast<char>(first);
  out += static_cast<char>(last);
  out += '\x00';  // no successive approximation
}

}  // namespace

std::string flatJpeg(const FlatJpeg& shape) {
  const std::uint64_t blocksPerSide = (static_cast<std::uint64_t>(shape.side) + 7) / 8;
  const std::uint64_t blocks = blocksPerSide * blocksPerSide;  // of one component
  std::string out("\xFF\xD8", 2);
  marker(out, 0xDB, 2 + 1 + 64);
  out += '\x00';
  out.append(64, '\x01');
  marker(out, shape.progressive ? 0xC2 : 0xC0, static_cast<unsigned>(2 + 6 + 3 * shape.components));
  out += '\x08';
  put16(out, static_cast<unsigned>(shape.side));
  put16(out, static_cast<unsigned>(shape.side));
  out += static_cast<char>(shape.components);
  for (int c = 1; c <= shape.components; ++c) {
    out += static_cast<char>(c);
    out += '\x11';  // no subsampling
    out += '\x00';  // quantisation table 0
  }
  oneCodeTable(out, 0, 0x00);                             // DC difference of category 0: one bit
  oneCodeTable(out, 1, shape.progressive ? 0xE0 : 0x00);  // an end-of-block run of 2^14 (+ 14 bits), or EOB
  // A block costs one bit in a progressive DC scan and two (DC and EOB) in a baseline scan.
  const std::uint64_t bits = blocks * static_cast<std::uint64_t>(shape.components) * (shape.progressive ? 1 : 2);
  const std::uint64_t fullBytes = (bits + 7) / 8;
  scanHeader(out, 1, shape.components, 0, shape.progressive ? 0 : 63);
  if (shape.dataBytes != 0 && shape.dataBytes < fullBytes) {
    out.append(shape.dataBytes, '\0');
    return out;
  }
  out.append(fullBytes, '\0');
  // Each AC scan covers one component, in turn: end-of-block runs of 16384
  // blocks, a code bit and 14 zero bits each.
  const std::uint64_t runs = (blocks + 16383) / 16384;
  for (int s = 0; s < (shape.progressive ? shape.acScans : 0); ++s) {
    scanHeader(out, 1 + s % shape.components, 1, 1, 63);
    out.append((runs * 15 + 7) / 8, '\0');
  }
  out += "\xFF\xD9";
  return out;
}

}  // namespace picsort::testing
