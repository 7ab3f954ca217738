// PNG decoding on libpng for PICSORT's PNG plug-in.
#pragma once

#include <cstddef>

#include "spi/plugin_frame.h"

namespace picsort::spi {

// True when `head` (at least 8 bytes) starts with the PNG signature.
bool isPng(const unsigned char* head, std::size_t size);

// Size of the picture and the depth decodePng delivers (8 or 24); a Susie code.
int readPngInfo(ByteSource& source, PictureInfo& info);

// Decodes into DIB blocks: palette and grey pictures stay 8-bit with their
// colours, all others become 24-bit; alpha is composited on white and 16-bit
// samples are rounded to 8 bits. A Susie code; SPI_PICTURE_INCOMPLETE, with
// the blocks filled, for a file that ends inside its picture data.
int decodePng(ByteSource& source, DibBlocks& blocks, const Progress& progress);

}  // namespace picsort::spi
