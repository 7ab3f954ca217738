#include "bench/screen_watch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

extern char** environ;

namespace picsort::bench {

namespace {

constexpr int kSampledRows = 32;
constexpr int kWanted = 64;
constexpr int kTolerance = 12;

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

bool near(std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) <= kTolerance; }

// How many pixels of the sampled rows show `colour` (a 24-bit screen, 32 bits per pixel, B G R X).
int countColour(xcb_connection_t* connection, const xcb_screen_t& screen, ScreenColour colour) {
  xcb_get_image_cookie_t cookies[kSampledRows];
  for (int k = 0; k < kSampledRows; ++k) {
    const auto y = static_cast<std::int16_t>(screen.height_in_pixels * (2 * k + 1) / (2 * kSampledRows));
    cookies[k] =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, 0, y, screen.width_in_pixels, 1, ~0u);
  }
  int found = 0;
  for (const xcb_get_image_cookie_t cookie : cookies) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(connection, cookie, nullptr),
                                                                       &std::free);
    if (!reply) continue;
    const std::uint8_t* pixel = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    for (int i = 0; i + 3 < length; i += 4, pixel += 4) {
      if (near(pixel[2], colour.red) && near(pixel[1], colour.green) && near(pixel[0], colour.blue)) ++found;
    }
  }
  return found;
}

}  // namespace

double execToColour(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    ScreenColour colour, int timeoutMs) {
  std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) return -1;
  const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
  if (screen.root_depth != 24) return -1;
  // The window of a program ended just before may take a moment to go.
  for (int i = 0; countColour(connection.get(), screen, colour) >= kWanted; ++i) {
    if (i == 2000) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::vector<std::string> variables(environment);
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments(argv);
  std::vector<char*> args;
  for (std::string& argument : arguments) args.push_back(argument.data());
  args.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
  double elapsed = -1;
  while (true) {
    // The time the samples are asked for: a picture they show was on screen when the server answered them.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (countColour(connection.get(), screen, colour) >= kWanted) {
      elapsed = ms;
      break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = 0;
      break;
    }
    if (ms > timeoutMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (pid > 0) {
    // Asked to end, then made to: feh at times lets SIGTERM pass.
    kill(pid, SIGTERM);
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
      ended = waitpid(pid, nullptr, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  return elapsed;
}

}  // namespace picsort::bench
