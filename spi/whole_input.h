// The whole input of a plug-in in memory, for libraries that decode from a buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "spi/byte_source.h"

namespace picsort::spi {

// Inputs above this size are refused before they are read to the end.
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 30;

// Reads everything `source` still holds into `bytes`; a Susie code
// (SPI_NO_MEMORY above kMaxInputBytes or when memory runs out).
int readWholeInput(ByteSource& source, std::vector<std::uint8_t>& bytes);

}  // namespace picsort::spi
