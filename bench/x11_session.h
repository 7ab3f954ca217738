// The X display a window benchmark measures on: the one DISPLAY names, or an
// Xvfb started here; either way with a window manager on it (openbox is
// started when none runs), as a desktop has one. Create it before the
// QApplication, so Qt connects to that display.
#pragma once

#include <sys/types.h>

#include <string>

namespace picsort::bench {

class X11Session {
 public:
  // Finds or starts the display and its window manager; see ok() and description().
  X11Session();
  // Ends the programs it started, the window manager first.
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  // True when the display answers and a window manager runs on it.
  bool ok() const { return ok_; }
  // What was measured on: "Xvfb :3 (started here, 1920x1200x24), window manager Openbox (started here)".
  const std::string& description() const { return description_; }

 private:
  pid_t server_ = 0;
  pid_t windowManager_ = 0;
  bool ok_ = false;
  std::string description_;
};

}  // namespace picsort::bench
