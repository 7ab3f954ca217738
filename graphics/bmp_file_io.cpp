#include "graphics/bmp_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"

namespace picsort::graphics::fileio {

FileIoResult readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return {errno, false};
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return {errno, false};
  if (S_ISDIR(info.st_mode)) return {EISDIR, false};
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) return {0, true};
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return {error, false};
    }
    if (n == 0) break;  // the file shrank while we read it
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return {};
}

FileIoResult writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return {errno, false};
  struct stat info {};
  // Only a regular file is removed after a failure, never a device or pipe.
  const bool regular = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  const int closeError = fd.close();
  if (error == 0) error = closeError;
  if (error != 0 && regular) ::unlink(path.c_str());
  return {error, false};
}

}  // namespace picsort::graphics::fileio
