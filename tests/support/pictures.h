// Pictures for tests, made with the program's own encoders.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/dib.h"

namespace picsort::testing {

// A 24-bit picture whose pixel (x, y) has a colour that depends on x, y and `seed`.
graphics::Dib patternPicture(int width, int height, int seed = 0);

// Writes a JPEG (quality 90) or a BMP of patternPicture; false on failure.
bool writeJpeg(const std::string& path, int width, int height, int seed = 0);
bool writeBmp(const std::string& path, int width, int height, int seed = 0);

}  // namespace picsort::testing
