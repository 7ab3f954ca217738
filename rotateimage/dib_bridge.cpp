#include "rotateimage/dib_bridge.h"

#include <algorithm>

#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

namespace {

// Header, colour table and rows of `dib` into `out`, resized to the image
// plus `guard` zero bytes; one copy of the rows, no zero-fill before it.
template <typename Buffer>
void encodeInto(const graphics::Dib& dib, Buffer& out, std::size_t guard) {
  if (dib.empty() || !dib.bits()) {
    out.clear();
    return;
  }
  const int bits = dib.bitCount();
  int colours = 0;
  if (bits <= 8) {
    const int full = 1 << bits;
    colours = dib.palette().empty() ? full : std::min(static_cast<int>(dib.palette().size()), full);
  }
  const std::size_t offset = bmp::kHeaderSize + 4 * static_cast<std::size_t>(colours);
  const std::size_t size = offset + dib.imageSize();
  resizeDiscarding(out, size + guard);
  writeHeaders(out.data(), static_cast<std::uint32_t>(size), dib.width(), dib.height(), bits, colours);
  putU32(out.data(), bmp::kImageSize, static_cast<std::uint32_t>(dib.imageSize()));
  const auto& palette = dib.palette();
  for (std::size_t i = 0; i < static_cast<std::size_t>(colours); ++i) {
    putU32(out.data(), bmp::kHeaderSize + 4 * i, i < palette.size() ? palette[i] & 0x00FFFFFFu : 0);
  }
  std::memcpy(out.data() + offset, dib.bits(), dib.imageSize());
  std::memset(out.data() + size, 0, guard);
}

}  // namespace

std::vector<std::uint8_t> encodeDib(const graphics::Dib& dib) {
  std::vector<std::uint8_t> out;
  encodeInto(dib, out, 0);
  return out;
}

void encodeDibInto(const graphics::Dib& dib, BmpBuffer& image, std::size_t guard) { encodeInto(dib, image, guard); }

bool decodeDib(std::span<const std::uint8_t> image, graphics::Dib& dib) {
  BmpView view;
  if (!viewImage(image, view) || !dib.create(view.width, view.height, view.bitCount)) {
    dib.clear();
    return false;
  }
  if (view.bitCount == 8) {
    std::vector<std::uint32_t> table = colourTable(view);
    table.resize(static_cast<std::size_t>(std::min(view.colourCount, 256)));
    dib.setPalette(std::move(table));
  }
  std::memcpy(dib.mutableBits(), view.pixels, view.rowSize * static_cast<std::size_t>(view.height));
  return true;
}

}  // namespace picsort::rotateimage
