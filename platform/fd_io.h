// Reads and writes on a file descriptor that carry on after an interrupted
// call and a short transfer, as every whole read or write of a file needs.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace picsort::platform {

// Reads up to `size` bytes into `buffer`, at `offset` or, when it is negative,
// from the file position; fewer only at the end of the file. How many arrived,
// or -1 with errno set.
inline ssize_t readUpTo(int fd, void* buffer, std::size_t size, off_t offset = -1) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = offset < 0 ? ::read(fd, out + done, size - done)
                                 : ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Writes all `size` bytes of `data` from the file position: 0, or the errno of
// the write that failed (EIO for one that wrote nothing).
inline int writeAll(int fd, const void* data, std::size_t size) {
  const auto* in = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, in, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    in += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace picsort::platform
