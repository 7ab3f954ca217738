// Guards the construction of QApplication: when Qt finds no display it
// aborts with several lines about plug-ins; under the guard PICSORT prints
// one clear line instead and exits with code 1.
#pragma once

namespace picsort::app {

class DisplayGuard {
 public:
  // Takes over Qt's messages until the guard goes.
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace picsort::app
