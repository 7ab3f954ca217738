// Records the largest single heap request of the test program, so a test can
// show that a refused picture was refused before its buffer was allocated.
#pragma once

#include <cstddef>

namespace picsort::testing {

// Forgets the largest request seen so far.
void resetLargestAllocation();
// The largest operator new request (nothrow ones included) since the last reset.
std::size_t largestAllocation();

}  // namespace picsort::testing
