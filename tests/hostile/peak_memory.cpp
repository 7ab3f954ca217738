#include "tests/hostile/peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace picsort::testing {

namespace {

// A field of /proc/self/status in bytes (the file gives KiB).
std::uint64_t statusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stoull(line.substr(std::strlen(key))) * 1024;
  }
  return 0;
}

struct Report {
  int result;
  std::uint64_t peak;
};

}  // namespace

MeasuredRun runMeasured(const std::function<int()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return {};
  }
  if (child == 0) {
    ::close(fds[0]);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak (VmHWM) starts again from the current size
    const std::uint64_t start = statusBytes("VmRSS:");
    Report report{work(), 0};
    const std::uint64_t peak = statusBytes("VmHWM:");
    report.peak = peak > start ? peak - start : 0;
    const bool sent = ::write(fds[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  Report report{};
  const bool received = ::read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {received && WIFEXITED(status) && WEXITSTATUS(status) == 0, report.result, report.peak};
}

}  // namespace picsort::testing
