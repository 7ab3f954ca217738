#include "spi/srgb_copy.h"

#include "graphics/colour_profile.h"
#include "graphics/dib.h"
#include "plugins/susie_api.h"

namespace picsort::spi {

int copyUprightInSrgb(const StoredPixels& pixels, int orientation, std::span<const std::uint8_t> profile,
                      DibBlocks& blocks) {
  if (profile.empty()) return copyUpright(pixels, orientation, blocks);
  // The conversion works on a picture in memory: the pixels are staged as
  // stored, converted, then turned upright into the blocks.
  graphics::Dib staged;
  if (!pixels.data || !staged.create(pixels.width, pixels.height, 24)) return SPI_NO_MEMORY;
  writeUpright(pixels, 1, [&staged](int y) { return staged.mutableRow(y); });
  graphics::convertToSrgb(profile, staged);
  const StoredPixels converted{staged.row(0), staged.width(), staged.height(),
                               -static_cast<std::ptrdiff_t>(staged.stride()), SampleOrder::Bgr};
  return copyUpright(converted, orientation, blocks);
}

}  // namespace picsort::spi
