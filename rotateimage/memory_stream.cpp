#include "rotateimage/memory_stream.h"

#include <cstring>

namespace picsort::rotateimage {

std::size_t MemoryStream::read(void* out, std::size_t count) {
  const std::size_t n = static_cast<std::size_t>(remaining() < count ? remaining() : count);
  if (n > 0) std::memcpy(out, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

void MemoryStream::write(const void* data, std::size_t count) {
  if (count == 0) return;
  const std::uint64_t end = position_ + count;
  if (end > bytes_.size()) bytes_.resize(static_cast<std::size_t>(end), 0);
  std::memcpy(bytes_.data() + position_, data, count);
  position_ = end;
}

}  // namespace picsort::rotateimage
