// PNG files of all-zero pixels at any size, deflated as they are written so
// that a picture of hundreds of megabytes never sits in memory; and the
// insertion of a chunk that claims more data than the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace picsort::testing {

struct ZeroPng {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  int colourType = 2;  // 0 grey, 2 RGB, 6 RGBA; 8 bits per sample
  bool interlaced = false;
  std::size_t maxDataBytes = 0;  // compressed data cut after this many bytes (no IEND then); 0 for all
};

// The file's bytes.
std::string zeroPng(const ZeroPng& shape);

// `png` with a chunk of type `type` inserted before its first IDAT (or before
// IEND when `afterData`) whose length field says `claimedLength` but which
// holds only `heldBytes` bytes of data and no CRC.
std::string withClaimingChunk(const std::string& png, const char* type, std::uint32_t claimedLength,
                              std::size_t heldBytes, bool afterData);

}  // namespace picsort::testing
