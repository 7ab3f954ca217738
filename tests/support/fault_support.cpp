#include "tests/support/fault_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace picsort::testing {

namespace {

constexpr int kSkipExit = 77;
int skipFd = -1;

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void skipChild(const std::string& reason) {
  if (skipFd >= 0 && ::write(skipFd, reason.data(), reason.size()) < 0) {
    // Nothing more to say: the exit code still tells the parent.
  }
  std::fflush(nullptr);
  ::_exit(kSkipExit);
}

ChildOutcome runInChild(bool privateMounts, const std::function<void()>& body, const std::function<bool()>& failed) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {true, std::string("pipe: ") + std::strerror(errno), false};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return {true, std::string("fork: ") + std::strerror(errno), false};
  }
  if (pid == 0) {
    ::close(pipeFds[0]);
    skipFd = pipeFds[1];
    if (privateMounts) {
      if (::unshare(CLONE_NEWNS) != 0) skipChild(std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno));
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        skipChild(std::string("private mount propagation: ") + std::strerror(errno));
      }
    }
    body();
    const bool bad = failed();
    std::fflush(nullptr);
    ::_exit(bad ? 1 : 0);
  }
  ::close(pipeFds[1]);
  const std::string reason = readAll(pipeFds[0]);
  ::close(pipeFds[0]);
  const int code = waitFor(pid);
  if (code == kSkipExit && !reason.empty()) return {true, reason, false};
  return {false, {}, code == 0};
}

int mountTmpfs(const std::string& where, const std::string& size) {
  const std::string options = "size=" + size;
  return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0 ? 0 : errno;
}

int bindReadOnly(const std::string& from, const std::string& where) {
  if (::mount(from.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0) return errno;
  return ::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 ? 0 : errno;
}

CommandResult runCommand(const std::vector<std::string>& argv, const std::function<void()>& whileRunning) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  if (pid < 0) {
    ::close(pipeFds[0]);
    return {};
  }
  if (whileRunning) whileRunning();
  CommandResult result;
  result.output = readAll(pipeFds[0]);
  ::close(pipeFds[0]);
  result.exitCode = waitFor(pid);
  return result;
}

std::vector<std::string> underStrace(const std::vector<std::string>& injections,
                                     const std::vector<std::string>& command) {
  std::vector<std::string> argv{"strace", "-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0"};
  for (const std::string& injection : injections) {
    argv.push_back("-e");
    argv.push_back("inject=" + injection);
  }
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

bool straceWorks() {
  return runCommand({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "inject=getppid:error=EPERM", "true"}).exitCode ==
         0;
}

std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace picsort::testing
