#include "tests/support/window_manager_display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace picsort::testing {

namespace {

using namespace std::chrono_literals;

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// True when `name` is an executable in one of PATH's folders.
bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Starts `arguments` (the program looked up on PATH) with its output discarded; -1 when it cannot.
pid_t spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

bool stillRunning(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

// True once a window manager has announced itself on the display in DISPLAY.
bool managerAnnounced() {
  FILE* answer = ::popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
  if (!answer) return false;
  char text[256] = {};
  const bool announced =
      std::fgets(text, sizeof text, answer) && std::string(text).find("window id") != std::string::npos;
  ::pclose(answer);
  return announced;
}

}  // namespace

WindowManagerDisplay::WindowManagerDisplay(int width, int height) {
  for (const char* program : {"Xvfb", "openbox", "xprop"}) {
    if (!onPath(program)) {
      problem_ = std::string(program) + " is not installed (packages xvfb, openbox, x11-utils)";
      return;
    }
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // A display number no other server holds; a server that loses the race for it ends, and the next is tried.
  for (int number = 140; number < 240 && server_ < 0; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (exists(socket) || exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
    const std::string display = ":" + std::to_string(number);
    server_ = spawn({"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"});
    if (server_ < 0) break;
    for (auto waited = 0ms; waited < 10s && stillRunning(server_) && !exists(socket); waited += 20ms) {
      std::this_thread::sleep_for(20ms);
    }
    if (!exists(socket) || !stillRunning(server_)) {
      stop(server_);
      continue;
    }
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  if (server_ < 0) {
    problem_ = "Xvfb did not start";
    return;
  }
  manager_ = spawn({"openbox"});
  for (auto waited = 0ms; waited < 10s && manager_ >= 0 && stillRunning(manager_); waited += 50ms) {
    if (managerAnnounced()) return;
    std::this_thread::sleep_for(50ms);
  }
  problem_ = "openbox did not start on the display";
}

WindowManagerDisplay::~WindowManagerDisplay() {
  stop(manager_);
  stop(server_);
}

void WindowManagerDisplay::stop(pid_t& pid) {
  if (pid < 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace picsort::testing
