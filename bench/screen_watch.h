// Exec to pixels on screen, measured from outside the program the same way
// for every program compared: the X screen is sampled (32 full-width rows,
// every millisecond) until enough of the samples show a picture's colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::bench {

// A colour as the screen shows it.
struct ScreenColour {
  std::uint8_t red, green, blue;
};

// Starts `argv` (found on PATH, or a path) with the variables of `environment`
// ("NAME=value", taking precedence over the inherited ones) added, waits
// until at least 64 sampled screen pixels are within 12 of `colour` in every
// channel, then ends the program. The milliseconds from the start to that
// moment; negative when it did not happen within `timeoutMs` or the program
// did not start. Call with DISPLAY naming the display the program shows on.
double execToColour(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    ScreenColour colour, int timeoutMs = 20000);

}  // namespace picsort::bench
