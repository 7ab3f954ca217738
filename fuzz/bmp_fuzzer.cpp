// Feeds arbitrary bytes to the BMP reader; a picture it accepts must survive
// a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "graphics/bmp_codec.h"

using picsort::graphics::Dib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Dib picture;
  if (!picsort::graphics::readBmp(std::span<const std::uint8_t>(data, size), picture).ok()) return 0;
  std::vector<std::uint8_t> bytes;
  if (!picsort::graphics::writeBmp(picture, bytes).ok()) std::abort();
  Dib again;
  if (!picsort::graphics::readBmp(std::span<const std::uint8_t>(bytes), again).ok()) std::abort();
  if (again.width() != picture.width() || again.height() != picture.height() ||
      again.bitCount() != picture.bitCount() || again.palette() != picture.palette() ||
      std::memcmp(again.bits(), picture.bits(), picture.imageSize()) != 0) {
    std::abort();
  }
  return 0;
}
