// GIF decoding on giflib for PICSORT's GIF plug-in: the first frame, placed
// on the logical screen, as an 8-bit picture with its colour table.
#pragma once

#include <cstddef>

#include "spi/plugin_frame.h"

namespace picsort::spi {

// True when `head` (at least 6 bytes) starts with "GIF87a" or "GIF89a".
bool isGif(const unsigned char* head, std::size_t size);

// Size of the logical screen (grown to hold the first frame); depth 8. A Susie code.
int readGifInfo(ByteSource& source, PictureInfo& info);

// Decodes the first frame into DIB blocks. Transparent pixels and the screen
// around the frame are white. A Susie code.
int decodeGif(ByteSource& source, DibBlocks& blocks, const Progress& progress);

}  // namespace picsort::spi
