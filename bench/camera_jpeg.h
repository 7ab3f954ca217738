// A camera-sized JPEG for benchmarks, and libjpeg's bare decode of it (the floor).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::bench {

// A photo-like 24-bit picture (smooth gradients with fine noise) as JPEG bytes.
std::vector<std::uint8_t> cameraJpeg(int width, int height, std::uint32_t seed = 12345);

// The pixels of a JPEG as rows of R,G,B, top first (what the format writers
// take); empty when it does not decode.
std::vector<std::uint8_t> rgbRows(const std::vector<std::uint8_t>& jpeg);

// libjpeg's own B,G,R decode with its defaults and no checks into a reused
// buffer: full size, or reduced by 1/`denominator` with the fast transform.
void bareDecode(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels, unsigned denominator = 1);

// The whole file at `path` by plain read(2) calls into `bytes` (reused): what
// a viewer that reads a file before decoding it cannot do faster. False on failure.
bool readWhole(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace picsort::bench
