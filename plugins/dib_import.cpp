#include "plugins/dib_import.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace picsort::plugins {

namespace {

// Largest header a plug-in may put in front of the colour table (BITMAPV5HEADER).
constexpr std::uint32_t kMaxHeaderBytes = 124;

struct Layout {
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  int bitCount = 0;
  std::size_t stride = 0;
  std::uint32_t colours = 0;  // colour-table entries the pixels index
};

// Validates the header; false when any field is absurd or a block is too small.
bool checkLayout(const PictureInfo& reported, const SusieBitmapInfoHeader& h, std::size_t infoBytes,
                 std::size_t pixelBytes, Layout& layout) {
  if (h.biSize < sizeof(SusieBitmapInfoHeader) || h.biSize > kMaxHeaderBytes) return false;
  if (h.biPlanes != 1 || h.biCompression != SPI_BI_RGB) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
  const std::int64_t height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : std::int64_t{h.biHeight};
  if (reported.width != h.biWidth || reported.height != height) return false;
  if (static_cast<std::uint64_t>(h.biWidth) * static_cast<std::uint64_t>(height) > graphics::kMaxPixels) return false;
  const std::size_t stride = graphics::dibStride(h.biWidth, h.biBitCount);
  if (stride == 0) return false;

  std::uint64_t colours = 0;
  if (h.biBitCount <= 8) {
    const std::uint32_t full = 1u << h.biBitCount;
    colours = h.biClrUsed == 0 ? full : h.biClrUsed;
    if (colours > full) return false;
  }
  if (std::uint64_t{h.biSize} + colours * sizeof(SusieRgbQuad) > infoBytes) return false;
  if (static_cast<std::uint64_t>(stride) * static_cast<std::uint64_t>(height) > pixelBytes) return false;

  layout.width = h.biWidth;
  layout.height = static_cast<int>(height);
  layout.topDown = h.biHeight < 0;
  layout.bitCount = h.biBitCount;
  layout.stride = stride;
  layout.colours = static_cast<std::uint32_t>(colours);
  return true;
}

std::vector<std::uint32_t> readColours(const std::uint8_t* table, std::uint32_t count, int bitCount) {
  std::vector<std::uint32_t> colours(std::size_t{1} << bitCount, 0);
  for (std::uint32_t i = 0; i < count; ++i) {
    SusieRgbQuad q;
    std::memcpy(&q, table + i * sizeof q, sizeof q);
    colours[i] = (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
  }
  return colours;
}

}  // namespace

ImportStatus importDib(const PictureInfo& reported, const void* info, std::size_t infoBytes, const void* pixels,
                       std::size_t pixelBytes, graphics::Dib& out) {
  out.clear();
  if (!info || !pixels || infoBytes < sizeof(SusieBitmapInfoHeader)) return ImportStatus::Refused;
  SusieBitmapInfoHeader header;
  std::memcpy(&header, info, sizeof header);
  Layout layout;
  if (!checkLayout(reported, header, infoBytes, pixelBytes, layout)) return ImportStatus::Refused;

  try {
    // Every row is copied whole from the plug-in's block below.
    if (!out.create(layout.width, layout.height, layout.bitCount, graphics::DibContents::Overwritten))
      return ImportStatus::Refused;
    if (layout.bitCount <= 8) {
      out.setPalette(
          readColours(static_cast<const std::uint8_t*>(info) + header.biSize, layout.colours, layout.bitCount));
    }
  } catch (const std::bad_alloc&) {
    out.clear();
    return ImportStatus::OutOfMemory;
  }

  const auto* src = static_cast<const std::uint8_t*>(pixels);
  for (int y = 0; y < layout.height; ++y) {
    // Row y from the top sits at index y of a top-down block, at height-1-y of a bottom-up one.
    const int stored = layout.topDown ? y : layout.height - 1 - y;
    std::memcpy(out.mutableRow(y), src + static_cast<std::size_t>(stored) * layout.stride, layout.stride);
  }
  return ImportStatus::Ok;
}

}  // namespace picsort::plugins
