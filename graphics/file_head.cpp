#include "graphics/file_head.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/fd_io.h"

namespace picsort::graphics {

FileHead::FileHead(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

bool FileHead::readAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  return fd_.valid() && platform::readUpTo(fd_.get(), out.data(), out.size(), static_cast<off_t>(offset)) ==
                            static_cast<ssize_t>(out.size());
}

}  // namespace picsort::graphics
