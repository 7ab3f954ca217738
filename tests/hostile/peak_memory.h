// Runs a piece of work in a forked child and measures the child's peak
// resident memory above what it held at the start, so a test can bound what
// a decoder commits (malloc, libjpeg, libpng and plug-ins alike).
#pragma once

#include <cstdint>
#include <functional>

namespace picsort::testing {

struct MeasuredRun {
  bool finished = false;        // the child ran the work and reported back
  int result = 0;               // what the work returned
  std::uint64_t peakBytes = 0;  // peak resident memory above the start
};

// Forks, runs `work` in the child with its peak reset, and returns what it reported.
MeasuredRun runMeasured(const std::function<int()>& work);

}  // namespace picsort::testing
