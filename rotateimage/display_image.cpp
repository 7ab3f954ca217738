#include "rotateimage/display_image.h"

#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

bool buildDisplayImage(std::span<const std::uint8_t> output, std::span<const std::uint8_t> mask,
                       DisplayImage& display) {
  BmpView out, mk;
  if (!viewImage(output, out) || !viewImage(mask, mk) || mk.bitCount != 8 || mk.width != out.width ||
      mk.height != out.height) {
    display = {};
    return false;
  }
  display.width = out.width;
  display.height = out.height;
  display.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const std::vector<std::uint32_t> table = out.bitCount == 8 ? colourTable(out) : std::vector<std::uint32_t>{};
  for (int y = 0; y < out.height; ++y) {
    // Stored rows run bottom-up; the display runs top-down.
    const std::size_t stored = static_cast<std::size_t>(out.height - 1 - y);
    const std::uint8_t* src = out.pixels + out.rowSize * stored;
    const std::uint8_t* m = mk.pixels + mk.rowSize * stored;
    std::uint32_t* dst = display.pixels.data() + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(y);
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t rgb =
          out.bitCount == 8 ? table[src[x]]
                            : (std::uint32_t{src[3 * x + 2]} << 16) | (std::uint32_t{src[3 * x + 1]} << 8) | src[3 * x];
      dst[x] = m[x] ? 0u : (0xFF000000u | (rgb & 0x00FFFFFFu));
    }
  }
  return true;
}

}  // namespace picsort::rotateimage
