// The in-memory picture: a device-independent bitmap with its pixel format,
// colour table and bottom-up rows, as the BMP format lays them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace picsort::graphics {

// Pictures above this many pixels are refused by every reader.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

// Bytes of one row of `width` pixels at `bitCount` bits, padded to 4 bytes;
// 0 when the size is absurd (overflow or above the pixel cap).
std::size_t dibStride(std::int64_t width, int bitCount);

// Bytes every pixel buffer has past its last row, zero: a reader may load a
// whole word at the last pixel of a 24-bit picture without reading outside it.
inline constexpr std::size_t kDibGuardBytes = 4;

// What a new picture's pixel bytes hold: zeros, or whatever memory held, for a
// caller that writes every byte of every row itself. A camera picture is
// 72 MB, and clearing it before a decoder overwrites it costs a whole pass.
enum class DibContents { Zeroed, Overwritten };

// A picture of 1, 4, 8, 16 (5-5-5), 24 (B,G,R) or 32 (B,G,R,0) bits per pixel.
// Rows are stored bottom-up, each padded to a multiple of 4 bytes. Copies share
// the pixel buffer until one of them writes (copy on write).
class Dib {
 public:
  Dib() = default;

  // Makes a picture (zero-filled unless `contents` says the caller overwrites
  // every row); false (and empty) when the size or depth is not allowed.
  // Reuses the pixel buffer when it is not shared and big enough.
  bool create(int width, int height, int bitCount, DibContents contents = DibContents::Zeroed);
  void clear();

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int bitCount() const { return bitCount_; }
  std::size_t stride() const { return stride_; }
  std::size_t imageSize() const { return stride_ * static_cast<std::size_t>(height_); }

  // Colour table as 0x00RRGGBB words; pictures of 1, 4 and 8 bits use it.
  const std::vector<std::uint32_t>& palette() const { return palette_; }
  void setPalette(std::vector<std::uint32_t> colours) { palette_ = std::move(colours); }

  // Row y counted from the top of the picture.
  const std::uint8_t* row(int y) const { return bits() + rowOffset(y); }
  std::uint8_t* mutableRow(int y) { return mutableBits() + rowOffset(y); }

  // The pixel data from the bottom row up, as a BMP file stores it.
  const std::uint8_t* bits() const { return pixels_ ? pixels_->bytes.get() : nullptr; }
  std::uint8_t* mutableBits();

  // The colour of pixel (x, y from the top) as 0x00RRGGBB, whatever the depth.
  std::uint32_t pixel(int x, int y) const;

  // True when both pictures use the same pixel buffer (nothing copied yet).
  bool sharesPixelsWith(const Dib& other) const { return pixels_ && pixels_ == other.pixels_; }

 private:
  std::size_t rowOffset(int y) const { return static_cast<std::size_t>(height_ - 1 - y) * stride_; }

  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint32_t> palette_;
  // The pixel bytes (followed by kDibGuardBytes); `capacity` may exceed what the picture uses.
  struct Buffer {
    explicit Buffer(std::size_t size);
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
  };
  std::shared_ptr<Buffer> pixels_;
};

}  // namespace picsort::graphics
