// A private X display with a window manager for the geometry tests: Xvfb
// with openbox on it, started before the application and ended after it, so
// that windows get real frames (offscreen has none).
#pragma once

#include <sys/types.h>

#include <string>

namespace picsort::testing {

class WindowManagerDisplay {
 public:
  // Starts Xvfb with one screen of `width` × `height` on a free display and
  // openbox on it, and points DISPLAY there; problem() says why when it could not.
  WindowManagerDisplay(int width, int height);
  // Ends openbox and Xvfb.
  ~WindowManagerDisplay();
  WindowManagerDisplay(const WindowManagerDisplay&) = delete;
  WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

  bool ready() const { return problem_.empty(); }
  // Why there is no display with a window manager (a program missing, a start that failed).
  const std::string& problem() const { return problem_; }

 private:
  void stop(pid_t& pid);

  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::string problem_;
};

}  // namespace picsort::testing
