#include <cerrno>
#include <cstring>
#include <new>

#include "graphics/bmp_bitfields.h"
#include "graphics/bmp_codec.h"
#include "graphics/bmp_file_io.h"
#include "graphics/bmp_format.h"
#include "graphics/bmp_header.h"
#include "graphics/bmp_rle.h"
#include "graphics/picture_budget.h"

namespace picsort::graphics {

namespace {

using bmp::BmpLayout;

// No legitimate BMP is longer than its biggest picture at 32 bits plus headers.
constexpr std::size_t kMaxFileBytes = 4 * kMaxPixels + (std::size_t{1} << 20);

// Every BMP file starts with "BM".
constexpr std::uint8_t kSignature[] = {'B', 'M'};

// Room for headers, colour table and an embedded profile beside the rows.
constexpr std::uint64_t kHeaderSlack = std::uint64_t{16} << 20;

// The longest BMP file the picture its header describes can make: its rows,
// and for RLE at most four bytes per row byte (a one-pixel RLE4 run) plus a
// line end per row. Absurd sizes leave only the slack, so such a file is not read.
std::uint64_t largestFile(std::span<const std::uint8_t> head) {
  if (head.size() < bmp::kFileHeaderSize + 16) return 0;
  const std::uint8_t* info = head.data() + bmp::kFileHeaderSize;
  const bool core = bmp::get32(info) == bmp::kCoreHeaderSize;
  if (!core && head.size() < bmp::kFileHeaderSize + 20) return 0;
  const std::int64_t width = core ? bmp::get16(info + 4) : static_cast<std::int32_t>(bmp::get32(info + 4));
  const std::int64_t height = core ? bmp::get16(info + 6) : static_cast<std::int32_t>(bmp::get32(info + 8));
  const int bitCount = bmp::get16(info + (core ? 10 : 14));
  const std::uint32_t compression = core ? bmp::kRgb : bmp::get32(info + 16);
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  const std::uint64_t raw = static_cast<std::uint64_t>(dibStride(width, bitCount)) * rows;
  const bool rle = compression == bmp::kRle8 || compression == bmp::kRle4;
  return (rle ? 4 * raw + 2 * rows : raw) + kHeaderSlack;
}

// A two-byte RLE run paints at most 255 pixels; files that skip far more with
// deltas or an early end are empty pictures. One byte of RLE data may stand
// for 8 such runs' worth of pixels, and no more.
constexpr std::uint64_t kMaxRlePixelsPerByte = 8 * 255;

bool isMasks(const BmpLayout& l, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return l.masks[0] == r && l.masks[1] == g && l.masks[2] == b;
}

// The depth the picture gets in memory: the file's own, except bit-field
// layouts the bitmap cannot hold, which become 24 (from 16) or 32 bits.
int memoryDepth(const BmpLayout& l) {
  if (l.compression == bmp::kBitFields && l.bitCount == 16 && !isMasks(l, 0x7C00, 0x03E0, 0x001F)) return 24;
  return l.bitCount;
}

// Copies (or converts) the uncompressed rows into `out`.
void readRows(std::span<const std::uint8_t> file, const BmpLayout& l, Dib& out) {
  const std::size_t srcStride = dibStride(l.width, l.bitCount);
  const std::size_t rowBytes = (static_cast<std::size_t>(l.width) * l.bitCount + 7) / 8;
  const bool convert = l.compression == bmp::kBitFields &&
                       !(l.bitCount == out.bitCount() &&
                         (l.bitCount == 16 ? isMasks(l, 0x7C00, 0x03E0, 0x001F) : isMasks(l, 0xFF0000, 0xFF00, 0xFF)));
  const bmp::BitFields fields{bmp::MaskChannel(l.masks[0]), bmp::MaskChannel(l.masks[1]), bmp::MaskChannel(l.masks[2])};
  for (int i = 0; i < l.height; ++i) {
    const std::uint8_t* src = file.data() + l.dataOffset + static_cast<std::size_t>(i) * srcStride;
    std::uint8_t* dst = out.mutableRow(l.topDown ? i : l.height - 1 - i);
    if (convert) {
      bmp::convertBitFieldRow(src, l.bitCount, fields, l.width, dst, out.bitCount());
      continue;
    }
    std::memcpy(dst, src, rowBytes);
    if (out.bitCount() == 32) {
      for (int x = 0; x < l.width; ++x) dst[4 * x + 3] = 0;  // the fourth byte is unused, kept 0
    }
  }
}

BmpResult decode(std::span<const std::uint8_t> file, Dib& out) {
  BmpLayout layout;
  if (BmpResult r = bmp::parseBmpHeader(file, layout); !r.ok()) return r;
  const bool rle = layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4;
  const std::uint64_t pixels = static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height);
  if (rle && (file.size() - layout.dataOffset) * kMaxRlePixelsPerByte < pixels) {
    return {BmpStatus::Truncated, 0, "compressed data too short for the picture size"};
  }
  if (!fitsPictureBudget(pictureBytes(layout.width, layout.height, memoryDepth(layout)))) {
    return {BmpStatus::TooLarge, 0, "above the picture memory budget"};
  }
  try {
    if (!out.create(layout.width, layout.height, memoryDepth(layout))) {
      return {BmpStatus::TooLarge, 0, "picture size refused"};
    }
  } catch (const std::bad_alloc&) {
    return {BmpStatus::OutOfMemory, ENOMEM, "pixel buffer"};
  }
  if (!layout.palette.empty()) out.setPalette(std::move(layout.palette));
  if (rle) {
    return bmp::decodeRle(file.subspan(layout.dataOffset), layout.compression == bmp::kRle4, out);
  }
  readRows(file, layout, out);
  return {};
}

}  // namespace

BmpResult readBmp(std::span<const std::uint8_t> bytes, Dib& out) {
  BmpResult result = decode(bytes, out);
  if (!result.ok()) out.clear();
  return result;
}

BmpResult readBmp(const std::string& path, Dib& out) {
  std::vector<std::uint8_t> bytes;
  const fileio::FileIoResult io = fileio::readWholeFile(path, kMaxFileBytes, bytes, kSignature, largestFile);
  if (io.unrecognised) {
    out.clear();
    return {BmpStatus::NotBmp, 0, "no BM signature"};
  }
  if (io.tooLarge) {
    out.clear();
    return {BmpStatus::TooLarge, 0, "file too large"};
  }
  if (!io.ok()) {
    out.clear();
    return {BmpStatus::IoError, io.error, "cannot read file"};
  }
  return readBmp(std::span<const std::uint8_t>(bytes), out);
}

}  // namespace picsort::graphics
