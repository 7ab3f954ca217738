// The embedded ICC profile of a PNG file (its iCCP chunk), read from the
// chunks before the picture data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picsort::graphics {

// Profiles inflate to at most this many bytes; a bigger one is ignored.
inline constexpr std::size_t kMaxPngProfileBytes = std::size_t{4} << 20;

// The inflated profile of the PNG at `path`; empty when the file is not a PNG,
// has no iCCP chunk before its first IDAT, or the chunk is damaged or too big.
std::vector<std::uint8_t> readPngIccProfile(const std::string& path);

}  // namespace picsort::graphics
