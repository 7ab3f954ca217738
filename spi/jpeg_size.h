// The size of a JPEG from its frame header, without decoding it.
#pragma once

#include <cstdint>
#include <span>

namespace picsort::spi {

struct JpegSize {
  int width = 0;
  int height = 0;
};

// Walks the markers up to the first frame header (SOF0 to SOF15 but DHT, JPG
// and DAC); false when the data is not a JPEG or ends first.
bool readJpegSize(std::span<const std::uint8_t> bytes, JpegSize& size);

}  // namespace picsort::spi
