// The colour chunks of a PNG file (iCCP, sRGB, gAMA, cHRM), read from the
// chunks before the picture data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace picsort::graphics {

// Profiles inflate to at most this many bytes; a bigger one is ignored.
inline constexpr std::size_t kMaxPngProfileBytes = std::size_t{4} << 20;

// The chromaticities of a cHRM chunk: CIE x, y of the white point and the three primaries.
struct PngChromaticities {
  double whiteX, whiteY, redX, redY, greenX, greenY, blueX, blueY;
};

// What a PNG says about its colours. Each field is unset (empty, false, 0)
// when its chunk is absent, damaged or out of range.
struct PngColour {
  std::vector<std::uint8_t> icc;  // the iCCP profile, inflated
  bool srgb = false;              // an sRGB chunk
  double gamma = 0;               // gAMA: the exponent the samples were encoded with (0.45455 for 1/2.2)
  std::optional<PngChromaticities> chromaticities;  // cHRM
};

// The colour chunks of the PNG at `path` that stand before its first IDAT;
// nothing when the file is not a PNG.
PngColour readPngColour(const std::string& path);

}  // namespace picsort::graphics
