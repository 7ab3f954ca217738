#include "spi/whole_input.h"

#include <new>

#include "plugins/susie_api.h"

namespace picsort::spi {

int readWholeInput(ByteSource& source, std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  bytes.clear();
  try {
    for (;;) {
      const std::size_t had = bytes.size();
      if (had >= kMaxInputBytes) return SPI_NO_MEMORY;
      bytes.resize(had + kChunk);
      const std::size_t got = source.read(bytes.data() + had, kChunk);
      bytes.resize(had + got);
      if (got < kChunk) return SPI_ALL_RIGHT;
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return SPI_NO_MEMORY;
  }
}

}  // namespace picsort::spi
