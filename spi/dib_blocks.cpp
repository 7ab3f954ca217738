#include "spi/dib_blocks.h"

#include <cstdlib>
#include <cstring>

#include "graphics/dib.h"

namespace picsort::spi {

DibBlocks::~DibBlocks() {
  std::free(info_);
  std::free(pixels_);
}

bool DibBlocks::allocate(int width, int height, int bitCount, int colours) {
  if (width <= 0 || height <= 0 || colours < 0 || colours > 256) return false;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (pixels > graphics::kMaxPixels) return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
  const std::size_t infoBytes =
      sizeof(SusieBitmapInfoHeader) + static_cast<std::size_t>(colours) * sizeof(SusieRgbQuad);

  info_ = static_cast<SusieBitmapInfoHeader*>(std::calloc(1, infoBytes));
  pixels_ = static_cast<std::uint8_t*>(std::calloc(height, stride));
  if (!info_ || !pixels_) return false;
  height_ = height;
  stride_ = static_cast<std::size_t>(stride);

  SusieBitmapInfoHeader header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<std::uint16_t>(bitCount);
  header.biCompression = SPI_BI_RGB;
  const std::uint64_t imageBytes = stride * static_cast<std::uint64_t>(height);
  header.biSizeImage = imageBytes <= UINT32_MAX ? static_cast<std::uint32_t>(imageBytes) : 0;  // 0: "rows as laid out"
  header.biClrUsed = static_cast<std::uint32_t>(colours);
  std::memcpy(info_, &header, sizeof header);
  return true;
}

void DibBlocks::setColour(int index, std::uint32_t rgb) {
  const SusieRgbQuad quad{static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                          static_cast<std::uint8_t>(rgb >> 16), 0};
  std::memcpy(reinterpret_cast<unsigned char*>(info_) + sizeof(SusieBitmapInfoHeader) + index * sizeof quad, &quad,
              sizeof quad);
}

void DibBlocks::release(void** info, void** pixels) {
  *info = info_;
  *pixels = pixels_;
  info_ = nullptr;
  pixels_ = nullptr;
}

}  // namespace picsort::spi
