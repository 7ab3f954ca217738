#include "graphics/bmp_rle.h"

#include <algorithm>

namespace picsort::graphics::bmp {

namespace {

// Writes pixels at a cursor that moves through the picture from the bottom row up.
class RleCursor {
 public:
  RleCursor(Dib& out, bool rle4) : out_(out), rle4_(rle4), width_(out.width()), height_(out.height()) {}

  bool finished() const { return y_ >= height_; }
  void endOfLine() {
    x_ = 0;
    ++y_;
  }
  void move(int dx, int dy) {
    x_ = std::min(x_ + dx, width_);
    y_ += dy;
  }
  // Puts one pixel and advances; pixels beyond the row's end are dropped.
  void put(std::uint8_t index) {
    if (x_ < width_ && y_ < height_) {
      std::uint8_t* row = out_.mutableRow(height_ - 1 - y_);
      if (!rle4_) {
        row[x_] = index;
      } else if (x_ & 1) {
        row[x_ >> 1] = static_cast<std::uint8_t>((row[x_ >> 1] & 0xF0) | (index & 0x0F));
      } else {
        row[x_ >> 1] = static_cast<std::uint8_t>((row[x_ >> 1] & 0x0F) | (index << 4));
      }
    }
    x_ = std::min(x_ + 1, width_);
  }
  // How many of `n` further pixels still land inside the row.
  int room(int n) const { return std::min(n, width_ - x_); }

 private:
  Dib& out_;
  bool rle4_;
  int width_;
  int height_;
  int x_ = 0;
  int y_ = 0;
};

BmpResult truncated() { return {BmpStatus::Truncated, 0, "compressed data ends before end of bitmap"}; }

}  // namespace

BmpResult decodeRle(std::span<const std::uint8_t> data, bool rle4, Dib& out) {
  RleCursor cursor(out, rle4);
  std::size_t pos = 0;
  while (!cursor.finished()) {
    if (data.size() - pos < 2) return truncated();
    const int count = data[pos];
    const std::uint8_t value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      // Encoded run: one index (RLE8) or two alternating indices (RLE4).
      const int n = cursor.room(count);
      for (int k = 0; k < n; ++k) cursor.put(rle4 ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
      if (n < count) cursor.move(count - n, 0);
      continue;
    }
    switch (value) {
      case 0:
        cursor.endOfLine();
        break;
      case 1:
        return {};
      case 2:
        if (data.size() - pos < 2) return truncated();
        cursor.move(data[pos], data[pos + 1]);
        pos += 2;
        break;
      default: {
        // Absolute run of `value` literal pixels, padded to a 16-bit boundary.
        const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
        if (data.size() - pos < bytes) return truncated();
        for (int k = 0; k < value; ++k) {
          const std::uint8_t b = data[pos + (rle4 ? k / 2 : k)];
          cursor.put(rle4 ? ((k & 1) ? (b & 0x0F) : (b >> 4)) : b);
        }
        // The pad byte may be missing at the very end of the data.
        pos += std::min(bytes + (bytes & 1), data.size() - pos);
        break;
      }
    }
  }
  return {};
}

}  // namespace picsort::graphics::bmp
