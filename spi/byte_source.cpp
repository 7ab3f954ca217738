#include "spi/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "plugins/susie_api.h"

namespace picsort::spi {

ByteSource::~ByteSource() {
  if (file_) std::fclose(file_);
}

int ByteSource::open(const char* buf, std::intptr_t len, unsigned flag) {
  if (!buf || len < 0) return SPI_FILE_READ_ERROR;
  switch (flag & SPI_INPUT_MASK) {
    case SPI_INPUT_MEMORY:
      memory_ = reinterpret_cast<const unsigned char*>(buf);
      size_ = static_cast<std::size_t>(len);
      return SPI_ALL_RIGHT;
    case SPI_INPUT_FILE: {
      // Only regular files: opening a FIFO would block the caller.
      const int fd = ::open(buf, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      if (fd < 0) return SPI_FILE_READ_ERROR;
      struct stat st;
      if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(file_ = fdopen(fd, "rb"))) {
        ::close(fd);
        return SPI_FILE_READ_ERROR;
      }
      if (fseeko(file_, static_cast<off_t>(len), SEEK_SET) != 0) return SPI_FILE_READ_ERROR;
      size_ = static_cast<std::size_t>(st.st_size);
      if (len == 0) wholeFile_ = buf;
      return SPI_ALL_RIGHT;
    }
    default:
      return SPI_NOT_SUPPORT;
  }
}

std::size_t ByteSource::read(void* destination, std::size_t count) {
  if (file_) return std::fread(destination, 1, count, file_);
  const std::size_t n = std::min(count, size_ - position_);
  if (n) std::memcpy(destination, memory_ + position_, n);
  position_ += n;
  return n;
}

std::uint64_t ByteSource::remaining() const {
  if (!file_) return size_ - position_;
  const off_t at = ftello(file_);
  return at >= 0 && static_cast<std::uint64_t>(at) < size_ ? size_ - static_cast<std::uint64_t>(at) : 0;
}

}  // namespace picsort::spi
