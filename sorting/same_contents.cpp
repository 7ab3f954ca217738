#include "sorting/same_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/fd_io.h"

namespace picsort::sorting {

namespace {

// A file descriptor closed on every path.
class Fd {
 public:
  explicit Fd(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool sameFileContents(const std::string& a, const std::string& b) {
  const Fd first(a);
  const Fd second(b);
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
    const ssize_t n = platform::readUpTo(first.get(), left.data(), kChunk);
    const ssize_t m = platform::readUpTo(second.get(), right.data(), kChunk);
    if (n < 0 || m < 0 || n != m) return false;
    if (n == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) return false;
  }
}

}  // namespace picsort::sorting
