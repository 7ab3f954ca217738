#include "graphics/bmp_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fd_io.h"
#include "platform/unique_fd.h"

namespace picsort::graphics::fileio {

namespace {

// Reads up to `out.size()` bytes from `offset`; how many arrived, or -1 with errno set.
ssize_t readAt(int fd, std::span<std::uint8_t> out, off_t offset) {
  return platform::readUpTo(fd, out.data(), out.size(), offset);
}

}  // namespace

FileIoResult readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::span<const std::uint8_t> signature, const HeadLimit& limit) {
  bytes.clear();
  platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return {errno, false};
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return {errno, false};
  if (S_ISDIR(info.st_mode)) return {EISDIR, false};
  if (!signature.empty()) {
    std::uint8_t head[16];
    const std::span<std::uint8_t> want(head, std::min(signature.size(), sizeof head));
    const ssize_t got = readAt(fd.get(), want, 0);
    if (got < 0) return {errno, false};
    if (static_cast<std::size_t>(got) != want.size() || !std::equal(want.begin(), want.end(), signature.begin())) {
      return {0, false, true};
    }
  }
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) return {0, true};
  if (limit) {
    std::vector<std::uint8_t> head(std::min(static_cast<std::size_t>(info.st_size), kHeadBytes));
    const ssize_t got = readAt(fd.get(), head, 0);
    if (got < 0) return {errno, false};
    head.resize(static_cast<std::size_t>(got));
    const std::uint64_t largest = limit(head);
    if (largest != 0 && static_cast<std::uint64_t>(info.st_size) > largest) return {0, true};
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  const ssize_t got = readAt(fd.get(), bytes, 0);
  if (got < 0) {
    const int error = errno;
    bytes.clear();
    return {error, false};
  }
  bytes.resize(static_cast<std::size_t>(got));  // less when the file shrank while we read it
  return {};
}

FileIoResult writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return {errno, false};
  struct stat info {};
  // Only a regular file is removed after a failure, never a device or pipe.
  const bool regular = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
  int error = platform::writeAll(fd.get(), bytes.data(), bytes.size());
  const int closeError = fd.close();
  if (error == 0) error = closeError;
  if (error != 0 && regular) ::unlink(path.c_str());
  return {error, false};
}

}  // namespace picsort::graphics::fileio
