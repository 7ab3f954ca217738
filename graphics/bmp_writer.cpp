#include <cerrno>
#include <cstring>
#include <new>

#include "graphics/bmp_codec.h"
#include "graphics/bmp_file_io.h"
#include "graphics/bmp_format.h"

namespace picsort::graphics {

namespace {

// Entries written to the colour table: the picture's own, at most 2^depth,
// and the full table when the picture has none (a count of 0 would mean "full").
std::size_t tableSize(const Dib& picture) {
  if (picture.bitCount() > 8) return 0;
  const std::size_t full = std::size_t{1} << picture.bitCount();
  const std::size_t own = picture.palette().size();
  return own == 0 || own > full ? full : own;
}

}  // namespace

BmpResult writeBmp(const Dib& picture, std::vector<std::uint8_t>& out) {
  out.clear();
  if (picture.empty() || picture.bits() == nullptr) return {BmpStatus::EmptyPicture, 0, "no picture"};
  const std::size_t colours = tableSize(picture);
  const std::size_t offBits = bmp::kFileHeaderSize + bmp::kInfoHeaderSize + 4 * colours;
  const std::size_t imageSize = picture.imageSize();
  try {
    out.assign(offBits + imageSize, 0);
  } catch (const std::bad_alloc&) {
    return {BmpStatus::OutOfMemory, ENOMEM, "output buffer"};
  }
  std::uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  bmp::put32(p + 2, static_cast<std::uint32_t>(out.size()));
  bmp::put32(p + 10, static_cast<std::uint32_t>(offBits));
  std::uint8_t* h = p + bmp::kFileHeaderSize;
  bmp::put32(h, bmp::kInfoHeaderSize);
  bmp::put32(h + 4, static_cast<std::uint32_t>(picture.width()));
  bmp::put32(h + 8, static_cast<std::uint32_t>(picture.height()));
  bmp::put16(h + 12, 1);
  bmp::put16(h + 14, static_cast<std::uint16_t>(picture.bitCount()));
  bmp::put32(h + 16, bmp::kRgb);
  bmp::put32(h + 20, static_cast<std::uint32_t>(imageSize));
  bmp::put32(h + 32, static_cast<std::uint32_t>(colours));
  std::uint8_t* table = h + bmp::kInfoHeaderSize;
  for (std::size_t i = 0; i < colours; ++i) {
    const std::uint32_t c = i < picture.palette().size() ? picture.palette()[i] : 0;
    bmp::put32(table + 4 * i, c & 0x00FFFFFFu);
  }
  std::memcpy(p + offBits, picture.bits(), imageSize);  // both bottom-up, same padding
  return {};
}

BmpResult writeBmp(const Dib& picture, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (BmpResult r = writeBmp(picture, bytes); !r.ok()) return r;
  const fileio::FileIoResult io = fileio::writeWholeFile(path, bytes);
  if (!io.ok()) return {BmpStatus::IoError, io.error, "cannot write file"};
  return {};
}

}  // namespace picsort::graphics
