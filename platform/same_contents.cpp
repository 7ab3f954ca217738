#include "platform/same_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/fd_io.h"
#include "platform/unique_fd.h"

namespace picsort::platform {

bool sameFileContents(const std::string& a, const std::string& b) {
  const UniqueFd first(::open(a.c_str(), O_RDONLY | O_CLOEXEC));
  const UniqueFd second(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat sa {};
  struct stat sb {};
  if (first.get() < 0 || second.get() < 0 || ::fstat(first.get(), &sa) != 0 || ::fstat(second.get(), &sb) != 0) {
    return false;
  }
  if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
  constexpr std::size_t kChunk = std::size_t{256} << 10;
  std::vector<char> left(kChunk);
  std::vector<char> right(kChunk);
  for (;;) {
    const ssize_t n = readUpTo(first.get(), left.data(), kChunk);
    const ssize_t m = readUpTo(second.get(), right.data(), kChunk);
    if (n < 0 || m < 0 || n != m) return false;
    if (n == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) return false;
  }
}

}  // namespace picsort::platform
