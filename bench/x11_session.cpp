#include "bench/x11_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace picsort::bench {

namespace {

constexpr const char* kScreen = "1920x1200x24";

// Starts `argv` with its output to /dev/null, `closed` (when not -1) closed in it; 0 when it did not start.
pid_t spawnQuiet(std::vector<std::string> argv, int closed = -1) {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (closed >= 0) posix_spawn_file_actions_addclose(&actions, closed);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : 0;
}

void end(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window property's bytes; empty when it is not set.
std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 256), nullptr),
      &std::free);
  if (!reply) return {};
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(value, value + xcb_get_property_value_length(reply.get()));
}

// The name of the window manager that runs on the display (by the EWMH check
// window it keeps on the root), empty when none runs.
std::string windowManagerName() {
  Connection connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) return {};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
  const std::string check =
      property(connection.get(), root, atom(connection.get(), "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() != sizeof(xcb_window_t)) return {};
  xcb_window_t window = 0;
  std::memcpy(&window, check.data(), sizeof window);
  const std::string name =
      property(connection.get(), window, atom(connection.get(), "_NET_WM_NAME"), atom(connection.get(), "UTF8_STRING"));
  return name.empty() ? std::string("(unnamed)") : name;
}

// Starts Xvfb on a display it picks itself and sets DISPLAY; 0 when it did not come up.
pid_t startServer(std::string& display) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 0;
  // -displayfd: the server writes its display number there once it accepts connections.
  const pid_t pid = spawnQuiet(
      {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", kScreen, "-nolisten", "tcp"}, pipeFds[0]);
  close(pipeFds[1]);
  std::string number;
  pollfd ready{pipeFds[0], POLLIN, 0};
  char c = 0;
  while (pid > 0 && poll(&ready, 1, 10000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) {
    end(pid);
    return 0;
  }
  display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  return pid;
}

}  // namespace

X11Session::X11Session() {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty()) {
    server_ = startServer(display);
    if (!server_) {
      description_ = "no display: DISPLAY is not set and Xvfb did not start";
      return;
    }
    description_ = "Xvfb " + display + " (started here, " + kScreen + ")";
  } else {
    description_ = "display " + display + " (given by DISPLAY)";
  }
  std::string manager = windowManagerName();
  // openbox may end at once on a busy machine (it did, now and then): then it is started again.
  for (int attempt = 0; attempt < 3 && manager.empty(); ++attempt) {
    windowManager_ = spawnQuiet({"openbox"});
    for (int i = 0; i < 1000 && windowManager_ && manager.empty(); ++i) {
      if (waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
        windowManager_ = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      manager = windowManagerName();
    }
    if (manager.empty()) {
      end(windowManager_);
      windowManager_ = 0;
    } else {
      manager += " (started here)";
    }
  }
  ok_ = !manager.empty();
  description_ += ok_ ? ", window manager " + manager : ", no window manager (openbox did not start)";
}

X11Session::~X11Session() {
  end(windowManager_);
  end(server_);
}

}  // namespace picsort::bench
