#include "graphics/bmp_header.h"

#include <algorithm>

namespace picsort::graphics::bmp {

namespace {

BmpResult fail(BmpStatus status, const char* detail) { return {status, 0, detail}; }

bool knownHeaderSize(std::uint32_t size) {
  // Core (OS/2 1.x), info, info with RGB / RGBA masks (V2, V3), V4 and V5.
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

bool supportedDepth(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// Checks the compression against the depth; an empty result means it is fine.
BmpResult checkCompression(std::uint32_t compression, int bitCount, bool topDown) {
  switch (compression) {
    case kRgb:
      return {};
    case kRle8:
    case kRle4:
      if (bitCount != (compression == kRle8 ? 8 : 4)) return fail(BmpStatus::BadHeader, "RLE depth mismatch");
      if (topDown) return fail(BmpStatus::BadHeader, "compressed rows cannot be stored top-down");
      return {};
    case kBitFields:
      if (bitCount != 16 && bitCount != 32) return fail(BmpStatus::BadHeader, "bit fields need 16 or 32 bits");
      return {};
    default:
      return fail(BmpStatus::Unsupported, "unsupported compression");
  }
}

}  // namespace

BmpResult parseBmpHeader(std::span<const std::uint8_t> file, BmpLayout& layout) {
  layout = {};
  const std::size_t size = file.size();
  if (size < 2 || file[0] != 'B' || file[1] != 'M') return fail(BmpStatus::NotBmp, "no BM signature");
  if (size < kFileHeaderSize + 4) return fail(BmpStatus::Truncated, "file header cut short");
  const std::uint32_t offBits = get32(&file[10]);
  const std::uint32_t headerSize = get32(&file[kFileHeaderSize]);
  if (headerSize == 64) return fail(BmpStatus::Unsupported, "OS/2 2.x header");
  if (!knownHeaderSize(headerSize)) return fail(BmpStatus::BadHeader, "unknown info header size");
  if (kFileHeaderSize + headerSize > size) return fail(BmpStatus::Truncated, "info header cut short");

  const std::uint8_t* h = &file[kFileHeaderSize];
  const bool core = headerSize == kCoreHeaderSize;
  std::int64_t width = 0, height = 0;
  unsigned planes = 0;
  std::uint32_t colourCount = 0;
  if (core) {
    width = get16(h + 4);
    height = get16(h + 6);
    planes = get16(h + 8);
    layout.bitCount = get16(h + 10);
  } else {
    width = static_cast<std::int32_t>(get32(h + 4));
    height = static_cast<std::int32_t>(get32(h + 8));
    planes = get16(h + 12);
    layout.bitCount = get16(h + 14);
    layout.compression = get32(h + 16);
    colourCount = get32(h + 32);
  }
  if (planes != 1) return fail(BmpStatus::BadHeader, "planes is not 1");
  if (width <= 0 || height == 0) return fail(BmpStatus::BadHeader, "empty or negative size");
  layout.topDown = height < 0;
  if (height < 0) height = -height;  // int64: safe even for INT32_MIN
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels) {
    return fail(BmpStatus::TooLarge, "too many pixels");
  }
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  if (!supportedDepth(layout.bitCount)) return fail(BmpStatus::Unsupported, "unsupported bit count");
  if (BmpResult r = checkCompression(layout.compression, layout.bitCount, layout.topDown); !r.ok()) return r;

  std::size_t tableStart = kFileHeaderSize + headerSize;
  if (layout.compression == kBitFields) {
    const std::uint8_t* masks = h + kInfoHeaderSize;
    if (headerSize == kInfoHeaderSize) {
      // Masks follow a plain info header as three extra words.
      if (tableStart + 12 > size) return fail(BmpStatus::Truncated, "bit masks cut short");
      masks = &file[tableStart];
      tableStart += 12;
    }
    for (int i = 0; i < 3; ++i) layout.masks[i] = get32(masks + 4 * i);
  }

  std::size_t tableEnd = tableStart;
  if (layout.bitCount <= 8) {
    const std::uint32_t full = 1u << layout.bitCount;
    const std::uint32_t count = (colourCount == 0 || colourCount > full) ? full : colourCount;
    const std::size_t entrySize = core ? 3 : 4;
    tableEnd = tableStart + count * entrySize;
    if (tableEnd > size) return fail(BmpStatus::Truncated, "colour table cut short");
    layout.palette.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = &file[tableStart + i * entrySize];
      layout.palette[i] = (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
    }
  }

  // An offset that points into the headers or the colour table is taken as
  // "right after the colour table".
  layout.dataOffset = std::max<std::size_t>(offBits, tableEnd);
  if (layout.dataOffset >= size) return fail(BmpStatus::Truncated, "no pixel data");
  if (layout.compression == kRgb || layout.compression == kBitFields) {
    // The last row's padding may be missing; its pixels may not.
    const std::uint64_t stride = dibStride(layout.width, layout.bitCount);
    const std::uint64_t lastRow = (static_cast<std::uint64_t>(layout.width) * layout.bitCount + 7) / 8;
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(layout.height - 1) + lastRow;
    if (needed > size - layout.dataOffset) return fail(BmpStatus::Truncated, "pixel data cut short");
  }
  return {};
}

}  // namespace picsort::graphics::bmp
