// Writes PNG files on libpng, for the plug-in tests and the demo pictures.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::testing {

struct PngPicture {
  int width = 0;
  int height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint8_t> rows;  // the rows as PNG stores them (16-bit samples big-endian), top first
  std::vector<png_color> palette;
  std::vector<std::uint8_t> paletteAlpha;  // tRNS of a palette picture
  int transparentGrey = -1;                // tRNS of a grey picture
  // Colour chunks, each written when set.
  double gamma = 0;                      // gAMA: the exponent the samples are encoded with
  std::vector<double> chromaticities;    // cHRM: white, red, green and blue x, y (eight values)
  bool srgb = false;                     // sRGB, perceptual intent
  std::vector<std::uint8_t> iccProfile;  // iCCP, named "test"
};

// The file's bytes; empty when libpng refused the picture.
std::string encodePng(const PngPicture& picture);

}  // namespace picsort::testing
