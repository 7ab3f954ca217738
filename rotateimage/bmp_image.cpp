#include "rotateimage/bmp_image.h"

namespace picsort::rotateimage {

bool isValidDib(std::span<const std::uint8_t> image) {
  if (image.size() <= bmp::kHeaderSize) return false;
  const std::uint8_t* p = image.data();
  const std::uint32_t fileSize = getU32(p, bmp::kFileSize);
  const std::uint32_t offBits = getU32(p, bmp::kOffBits);
  const int bitCount = getU16(p, bmp::kBitCount);
  return p[0] == 'B' && p[1] == 'M' && image.size() >= fileSize && fileSize > offBits &&
         getU16(p, bmp::kReserved1) == 0 && getU16(p, bmp::kReserved2) == 0 && offBits >= bmp::kHeaderSize &&
         getU32(p, bmp::kInfoSize) == 40 && getI32(p, bmp::kWidth) > 0 && getI32(p, bmp::kHeight) > 0 &&
         getU16(p, bmp::kPlanes) == 1 && bitCount >= 1 && bitCount <= 32 && getI32(p, bmp::kXPels) >= 0 &&
         getI32(p, bmp::kYPels) >= 0 && getU32(p, bmp::kClrUsed) <= 256 && getU32(p, bmp::kCompression) == 0;
}

bool viewImage(std::span<const std::uint8_t> image, BmpView& view) {
  if (!isValidDib(image)) return false;
  const std::uint8_t* p = image.data();
  const int bitCount = getU16(p, bmp::kBitCount);
  if (bitCount != 8 && bitCount != 24) return false;
  const int stored = static_cast<int>(getU32(p, bmp::kClrUsed));
  const int colours = (bitCount == 8 && stored == 0) ? 256 : stored;
  const std::uint64_t width = static_cast<std::uint32_t>(getI32(p, bmp::kWidth));
  const std::uint64_t height = static_cast<std::uint32_t>(getI32(p, bmp::kHeight));
  const std::uint64_t rowSize = bmpRowSize(width, static_cast<unsigned>(bitCount));
  const std::uint64_t offBits = getU32(p, bmp::kOffBits);
  const std::uint64_t end = offBits + rowSize * height + (bitCount == 24 ? 1 : 0);
  if (offBits < bmp::kHeaderSize + 4u * static_cast<std::uint64_t>(colours) || end > image.size()) return false;
  view.width = static_cast<int>(width);
  view.height = static_cast<int>(height);
  view.bitCount = bitCount;
  view.colourCount = colours;
  view.rowSize = static_cast<std::size_t>(rowSize);
  view.table = p + bmp::kHeaderSize;
  view.pixels = p + offBits;
  view.header = p;
  return true;
}

std::vector<std::uint32_t> colourTable(const BmpView& view) {
  std::vector<std::uint32_t> table(256, 0);
  const int count = view.colourCount < 256 ? view.colourCount : 256;
  for (int i = 0; i < count; ++i)
    table[static_cast<std::size_t>(i)] = getU32(view.table, 4 * static_cast<std::size_t>(i));
  return table;
}

void writeHeaders(std::uint8_t* out, std::uint32_t fileSize, int width, int height, int bitCount, int colours) {
  std::memset(out, 0, bmp::kHeaderSize);
  out[0] = 'B';
  out[1] = 'M';
  putU32(out, bmp::kFileSize, fileSize);
  putU32(out, bmp::kOffBits, static_cast<std::uint32_t>(bmp::kHeaderSize + 4 * colours));
  putU32(out, bmp::kInfoSize, 40);
  putU32(out, bmp::kWidth, static_cast<std::uint32_t>(width));
  putU32(out, bmp::kHeight, static_cast<std::uint32_t>(height));
  putU16(out, bmp::kPlanes, 1);
  putU16(out, bmp::kBitCount, static_cast<std::uint16_t>(bitCount));
  putU32(out, bmp::kClrUsed, static_cast<std::uint32_t>(colours));
}

}  // namespace picsort::rotateimage
