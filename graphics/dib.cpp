#include "graphics/dib.h"

#include <cstring>

namespace picsort::graphics {

namespace {
bool allowedDepth(int bitCount) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}
}  // namespace

Dib::Buffer::Buffer(std::size_t size)
    : bytes(std::make_unique_for_overwrite<std::uint8_t[]>(size + kDibGuardBytes)), capacity(size) {
  std::memset(bytes.get() + size, 0, kDibGuardBytes);
}

std::size_t dibStride(std::int64_t width, int bitCount) {
  if (width <= 0 || !allowedDepth(bitCount) || static_cast<std::uint64_t>(width) > kMaxPixels) return 0;
  const std::uint64_t bitsPerRow = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount);
  return static_cast<std::size_t>(((bitsPerRow + 31) / 32) * 4);
}

bool Dib::create(int width, int height, int bitCount, DibContents contents) {
  const std::size_t stride = dibStride(width, bitCount);
  if (stride == 0 || height <= 0 ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels) {
    clear();
    return false;
  }
  const std::size_t size = stride * static_cast<std::size_t>(height);
  if (!pixels_ || pixels_.use_count() > 1 || pixels_->capacity < size) {
    pixels_ = std::make_shared<Buffer>(size);
  }
  std::uint8_t* const bytes = pixels_->bytes.get();
  std::memset(bytes + size, 0, kDibGuardBytes);
  if (contents == DibContents::Zeroed) {
    std::memset(bytes, 0, size);
  } else {
    // The caller writes the pixels; the padding at each row's end stays zero, as a file would have it.
    const std::size_t used = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 7) / 8;
    if (used < stride)
      for (int y = 0; y < height; ++y)
        std::memset(bytes + static_cast<std::size_t>(y) * stride + used, 0, stride - used);
  }
  width_ = width;
  height_ = height;
  bitCount_ = bitCount;
  stride_ = stride;
  palette_.clear();
  if (bitCount <= 8) palette_.assign(std::size_t{1} << bitCount, 0);
  return true;
}

void Dib::clear() {
  width_ = height_ = bitCount_ = 0;
  stride_ = 0;
  palette_.clear();
  pixels_.reset();
}

std::uint8_t* Dib::mutableBits() {
  if (!pixels_) return nullptr;
  if (pixels_.use_count() > 1) {
    auto copy = std::make_shared<Buffer>(imageSize());
    std::memcpy(copy->bytes.get(), pixels_->bytes.get(), imageSize());
    pixels_ = std::move(copy);
  }
  return pixels_->bytes.get();
}

std::uint32_t Dib::pixel(int x, int y) const {
  const std::uint8_t* r = row(y);
  auto fromTable = [this](unsigned index) { return index < palette_.size() ? palette_[index] : 0u; };
  switch (bitCount_) {
    case 1:
      return fromTable((r[x >> 3] >> (7 - (x & 7))) & 1u);
    case 4:
      return fromTable((x & 1) ? (r[x >> 1] & 0x0Fu) : (r[x >> 1] >> 4));
    case 8:
      return fromTable(r[x]);
    case 16: {
      const unsigned v = r[2 * x] | (r[2 * x + 1] << 8);
      const unsigned red = (v >> 10) & 31u, green = (v >> 5) & 31u, blue = v & 31u;
      return ((red << 3 | red >> 2) << 16) | ((green << 3 | green >> 2) << 8) | (blue << 3 | blue >> 2);
    }
    case 24:
      return (std::uint32_t{r[3 * x + 2]} << 16) | (std::uint32_t{r[3 * x + 1]} << 8) | r[3 * x];
    case 32:
      return (std::uint32_t{r[4 * x + 2]} << 16) | (std::uint32_t{r[4 * x + 1]} << 8) | r[4 * x];
    default:
      return 0;
  }
}

}  // namespace picsort::graphics
