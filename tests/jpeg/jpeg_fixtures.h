// JPEG files that the program's own encoder does not write (grey, CMYK, YCCK,
// custom scan scripts), made directly with libjpeg for the decoder's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace picsort::testing {

using Bytes = std::vector<std::uint8_t>;

// Colour layout of a fixture.
enum class FixtureSpace { Grey, CmykAdobe, CmykPlain, YcckAdobe };

// A w × h picture of one sample value per component (`samples` holds 1 or 4
// values, in the file's own convention), optionally progressive with a
// scan script of `scans` scans (see progressiveScans).
Bytes makeFixtureJpeg(int w, int h, FixtureSpace space, const std::vector<std::uint8_t>& samples, int scans = 0);

// The largest valid grey scan script this helper can write (DC + 63 AC bands,
// each refined bit by bit).
inline constexpr int kLongestScript = 1 + 63 * 11;

// Replaces the frame size in a JPEG's SOF marker.
Bytes withFrameSize(Bytes jpeg, int w, int h);

}  // namespace picsort::testing
