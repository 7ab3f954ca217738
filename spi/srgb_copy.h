// Copies decoded pixels upright into the plug-in's DIB blocks, converting the
// colours of an embedded ICC profile to sRGB on the way (the engine's Little
// CMS conversion, the same as for JPEG and PNG).
#pragma once

#include <cstdint>
#include <span>

#include "spi/upright_copy.h"

namespace picsort::spi {

// Profiles above this size are not read (real ones are a few kilobytes, a few hundred at most).
inline constexpr std::size_t kMaxProfileBytes = std::size_t{4} << 20;

// As copyUpright, with the colours converted from `profile` (ICC bytes; empty
// for none) to sRGB; a Susie code.
int copyUprightInSrgb(const StoredPixels& pixels, int orientation, std::span<const std::uint8_t> profile,
                      DibBlocks& blocks);

}  // namespace picsort::spi
