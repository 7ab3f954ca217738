#include "rotateimage/dib_bridge.h"

#include <algorithm>

#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

std::vector<std::uint8_t> encodeDib(const graphics::Dib& dib) {
  std::vector<std::uint8_t> out;
  if (dib.empty() || !dib.bits()) return out;
  const int bits = dib.bitCount();
  int colours = 0;
  if (bits <= 8) {
    const int full = 1 << bits;
    colours = dib.palette().empty() ? full : std::min(static_cast<int>(dib.palette().size()), full);
  }
  const std::size_t offset = bmp::kHeaderSize + 4 * static_cast<std::size_t>(colours);
  const std::size_t size = offset + dib.imageSize();
  out.resize(size);
  writeHeaders(out.data(), static_cast<std::uint32_t>(size), dib.width(), dib.height(), bits, colours);
  putU32(out.data(), bmp::kImageSize, static_cast<std::uint32_t>(dib.imageSize()));
  const auto& palette = dib.palette();
  for (std::size_t i = 0; i < static_cast<std::size_t>(colours); ++i) {
    putU32(out.data(), bmp::kHeaderSize + 4 * i, i < palette.size() ? palette[i] & 0x00FFFFFFu : 0);
  }
  std::memcpy(out.data() + offset, dib.bits(), dib.imageSize());
  return out;
}

bool viewDib(const graphics::Dib& dib, ColourTableWords& table, BmpView& view) {
  const int bits = dib.bitCount();
  if (dib.empty() || !dib.bits() || (bits != 8 && bits != 24)) return false;
  int colours = 0;
  if (bits == 8) {
    const auto& palette = dib.palette();
    colours = palette.empty() ? 256 : std::min(static_cast<int>(palette.size()), 256);
    table.fill(0);
    for (std::size_t i = 0; i < std::min<std::size_t>(palette.size(), 256); ++i) table[i] = palette[i] & 0x00FFFFFFu;
  }
  view = {dib.width(), dib.height(), bits, colours, dib.stride(), reinterpret_cast<const std::uint8_t*>(table.data()),
          dib.bits(),  nullptr};
  return true;
}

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
