#include "graphics/file_head.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace picsort::graphics {

FileHead::FileHead(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

bool FileHead::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (!fd_.valid()) return false;
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd_.get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace picsort::graphics
