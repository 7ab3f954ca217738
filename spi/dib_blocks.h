// The two malloc blocks GetPicture hands over: the DIB header with its colour
// table, and the pixel rows bottom-up. Freed unless released to the caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/susie_api.h"

namespace picsort::spi {

class DibBlocks {
 public:
  DibBlocks() = default;
  ~DibBlocks();
  DibBlocks(const DibBlocks&) = delete;
  DibBlocks& operator=(const DibBlocks&) = delete;

  // Allocates a zeroed DIB with `colours` table entries; false when the size
  // is above the pixel cap or memory runs out.
  bool allocate(int width, int height, int bitCount, int colours);

  // Colour-table entry `index` := 0x00RRGGBB.
  void setColour(int index, std::uint32_t rgb);
  // Row y counted from the top of the picture.
  std::uint8_t* row(int y) { return pixels_ + static_cast<std::size_t>(height_ - 1 - y) * stride_; }

  // Hands both blocks to the caller, who frees them.
  void release(void** info, void** pixels);

 private:
  SusieBitmapInfoHeader* info_ = nullptr;
  std::uint8_t* pixels_ = nullptr;
  int height_ = 0;
  std::size_t stride_ = 0;
};

}  // namespace picsort::spi
