// A stand-in for a target disk that damages data: loaded with LD_PRELOAD, it
// flips the first byte of one write into a file below PICSORT_CORRUPT_FOLDER,
// the PICSORT_CORRUPT_WRITE-th such write (counting from 1), and passes every
// other write on unchanged.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

std::atomic<int> seen{0};

bool below(int fd, const char* folder) {
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return std::strncmp(path, folder, std::strlen(folder)) == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto next = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
  const char* folder = std::getenv("PICSORT_CORRUPT_FOLDER");
  const char* which = std::getenv("PICSORT_CORRUPT_WRITE");
  if (folder && which && size > 0 && below(fd, folder) && ++seen == std::atoi(which)) {
    std::vector<unsigned char> damaged(static_cast<const unsigned char*>(data),
                                       static_cast<const unsigned char*>(data) + size);
    damaged[0] ^= 0x01;
    return next(fd, damaged.data(), size);
  }
  return next(fd, data, size);
}
