// Hand-made JPEGs (grey or three components) of one flat colour at any frame size, a few bytes per
// million pixels: one-bit Huffman codes for "no change" and long end-of-block
// runs. They make files whose size claims can be checked without encoding
// huge pictures.
#pragma once

#include <cstddef>
#include <string>

namespace picsort::testing {

struct FlatJpeg {
  int side = 16;             // width and height
  bool progressive = false;  // one DC scan then `acScans` AC scans of end-of-block runs
  int acScans = 0;
  std::size_t dataBytes = 0;  // entropy data of the first scan when cut short (no EOI then); 0 for all of it
  int components = 1;         // 1 (grey) or 3 (colour, no subsampling)
};

// The file's bytes.
std::string flatJpeg(const FlatJpeg& shape);

}  // namespace picsort::testing
