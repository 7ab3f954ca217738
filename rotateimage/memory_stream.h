// A stream of bytes in memory with a read/write position, as the control's
// loading and saving operate on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picsort::rotateimage {

// Growable byte buffer with a position; the position may lie past the end.
class MemoryStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Copies up to `count` bytes from the position and advances; returns how many were read.
  std::size_t read(void* out, std::size_t count);
  // Writes at the position (growing the buffer, zero-filling any gap) and advances.
  void write(const void* data, std::size_t count);

  std::uint64_t position() const { return position_; }
  void seek(std::uint64_t position) { position_ = position; }
  std::uint64_t size() const { return bytes_.size(); }
  // Bytes from the position to the end, 0 when the position is past it.
  std::uint64_t remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace picsort::rotateimage
