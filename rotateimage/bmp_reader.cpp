#include "rotateimage/bmp_reader.h"

#include <algorithm>

#include "graphics/dib.h"

namespace picsort::rotateimage {

namespace {

// Header fields as read, before any check.
struct Header {
  std::uint32_t fileSize = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t infoSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  unsigned bitCount = 0;
  std::int64_t colours = 0;
  std::uint64_t inRowSize = 0;
};

bool acceptable(const std::uint8_t* h, const Header& hd, std::uint64_t available) {
  if (h[0] != 'B' || h[1] != 'M') return false;
  if (getU16(h, bmp::kReserved1) != 0 || getU16(h, bmp::kReserved2) != 0) return false;
  if (hd.infoSize < 40 || getU16(h, bmp::kPlanes) != 1 || getU32(h, bmp::kCompression) != 0) return false;
  if (hd.bitCount < 1 || hd.bitCount > 32 || hd.colours > 256) return false;
  // Pictures stored top-down or with no pixels would fail the validity rule
  // after conversion; refusing them here avoids converting absurd sizes.
  if (hd.width <= 0 || hd.height <= 0) return false;
  const auto pixels = static_cast<std::uint64_t>(hd.width) * static_cast<std::uint64_t>(hd.height);
  if (pixels > graphics::kMaxPixels) return false;
  return available >= static_cast<std::uint64_t>(hd.height) * hd.inRowSize + hd.dataOffset;
}

void widenIndexed(const std::uint8_t* in, std::uint8_t* out, int width, unsigned bitCount) {
  for (int x = 0; x < width; ++x) {
    if (bitCount == 1) {
      out[x] = (in[x >> 3] >> (7 - (x & 7))) & 1u;
    } else if (bitCount == 4) {
      out[x] = (x & 1) ? (in[x >> 1] & 0x0Fu) : (in[x >> 1] >> 4);
    } else {
      out[x] = in[x];
    }
  }
}

void widenTrueColour(const std::uint8_t* in, std::size_t inRowSize, std::uint8_t* out, int width, unsigned bitCount) {
  const std::size_t pixelBytes = 3 * static_cast<std::size_t>(width);
  if (bitCount == 16) {
    for (int x = 0; x < width; ++x) {
      const unsigned v = getU16(in, 2 * static_cast<std::size_t>(x));
      out[3 * x] = static_cast<std::uint8_t>((v & 31u) * 255 / 31);
      out[3 * x + 1] = static_cast<std::uint8_t>(((v >> 5) & 31u) * 255 / 31);
      out[3 * x + 2] = static_cast<std::uint8_t>(((v >> 10) & 31u) * 255 / 31);
    }
  } else if (bitCount == 32) {
    for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * static_cast<std::size_t>(x), 3);
  } else {
    // 24 bits and the odd depths: the row's bytes as they are. An odd depth's
    // row can be shorter than 3 bytes per pixel; the rest stays black rather
    // than being read from beyond the row.
    const std::size_t n = std::min(inRowSize, pixelBytes);
    std::memcpy(out, in, n);
    std::memset(out + n, 0, pixelBytes - n);
  }
}

}  // namespace

bool readBmpStream(MemoryStream& stream, BmpBuffer& image) {
  image.clear();
  const std::uint64_t start = stream.position();
  const std::uint64_t available = stream.remaining();
  std::uint8_t h[bmp::kHeaderSize];
  auto reject = [&] {
    image.clear();
    stream.seek(start);
    return false;
  };
  if (stream.read(h, sizeof h) != sizeof h) return reject();

  Header hd;
  hd.fileSize = getU32(h, bmp::kFileSize);
  hd.infoSize = getU32(h, bmp::kInfoSize);
  hd.width = getI32(h, bmp::kWidth);
  hd.height = getI32(h, bmp::kHeight);
  hd.bitCount = getU16(h, bmp::kBitCount);
  hd.colours = getI32(h, bmp::kClrUsed);
  if (hd.colours <= 0 && hd.bitCount == 4) hd.colours = 16;
  if (hd.colours <= 0 && hd.bitCount == 8) hd.colours = 256;
  const std::int64_t tableEnd = 14 + static_cast<std::int64_t>(hd.infoSize) + 4 * hd.colours;
  hd.dataOffset = std::max<std::int64_t>(getU32(h, bmp::kOffBits), tableEnd);
  const auto absWidth = static_cast<std::uint64_t>(hd.width < 0 ? -static_cast<std::int64_t>(hd.width) : hd.width);
  hd.inRowSize = bmpRowSize(absWidth, hd.bitCount);
  if (!acceptable(h, hd, available)) return reject();

  const int width = hd.width;
  const int height = hd.height;
  const bool indexed = hd.bitCount == 1 || hd.bitCount == 4 || hd.bitCount == 8;
  const int colours = !indexed ? 0 : (hd.bitCount == 1 ? 2 : static_cast<int>(hd.colours));
  const std::size_t outRowSize = indexed ? (static_cast<std::size_t>(width) + 3) & ~std::size_t{3}
                                         : (3 * static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t offset = bmp::kHeaderSize + 4 * static_cast<std::size_t>(colours);
  const std::size_t fileSize = outRowSize * static_cast<std::size_t>(height) + offset;
  resizeDiscarding(image, fileSize + (indexed ? 0 : 1));
  std::uint8_t* out = image.data();
  std::memset(out, 0, image.size());
  writeHeaders(out, static_cast<std::uint32_t>(fileSize), width, height, indexed ? 8 : 24, colours);

  if (hd.bitCount == 1) {
    putU32(out, bmp::kHeaderSize, 0x00000000);
    putU32(out, bmp::kHeaderSize + 4, 0x00FFFFFF);
  } else if (indexed) {
    stream.seek(start + 14 + hd.infoSize);
    stream.read(out + bmp::kHeaderSize, 4 * static_cast<std::size_t>(colours));
  }

  std::vector<std::uint8_t> row(static_cast<std::size_t>(hd.inRowSize));
  stream.seek(start + hd.dataOffset);
  for (int y = 0; y < height; ++y) {
    stream.read(row.data(), row.size());
    std::uint8_t* dst = out + offset + outRowSize * static_cast<std::size_t>(y);
    if (indexed) {
      widenIndexed(row.data(), dst, width, hd.bitCount);
    } else {
      widenTrueColour(row.data(), row.size(), dst, width, hd.bitCount);
    }
  }
  stream.seek(start + hd.fileSize);
  return true;
}

}  // namespace picsort::rotateimage
