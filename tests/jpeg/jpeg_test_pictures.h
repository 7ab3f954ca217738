// Generated pictures and colour comparison for the JPEG tests.
#pragma once

#include <cstdint>

#include "graphics/dib.h"

namespace picsort::testing {

// A 24-bit w × h picture of smooth gradients (JPEG keeps it closely).
graphics::Dib gradient(int w, int h);

// Mean absolute difference per channel of the two pictures' colours (same size).
double meanColourError(const graphics::Dib& a, const graphics::Dib& b);

// Mean absolute difference per channel between `picture` and one colour.
double meanColourError(const graphics::Dib& picture, std::uint32_t colour);

}  // namespace picsort::testing
