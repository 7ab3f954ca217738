// What PICSORT's plug-ins share around their decoders: the probe of
// IsSupported, the texts of GetPluginInfo and the frame of GetPictureInfo
// and GetPicture (input opening, result blocks, progress).
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/susie_api.h"
#include "spi/byte_source.h"
#include "spi/dib_blocks.h"

namespace picsort::spi {

// The caller's progress callback; reports are optional for the caller.
struct Progress {
  SusieProgressCallback callback = nullptr;
  std::intptr_t data = 0;
  // False when the callback asks to stop.
  bool keepGoing(int done, int total) const { return !callback || callback(done, total, data) == 0; }
};

// Reads up to `count` (at most SPI_PROBE_BYTES) of the file's first bytes from
// IsSupported's second argument; returns how many it got.
std::size_t probeHead(std::uintptr_t dw, unsigned char* head, std::size_t count);

// GetPluginInfo over a plug-in's texts ("00IN", name, pattern, type name).
int copyPluginInfo(const char* const* texts, int count, int infono, char* buf, int buflen);

// A format's header reader: fills width, height and colorDepth; a Susie code.
using InfoDecoder = int (*)(ByteSource& source, PictureInfo& info);
// A format's picture decoder into DIB blocks; a Susie code.
using PictureDecoder = int (*)(ByteSource& source, DibBlocks& blocks, const Progress& progress);

// GetPictureInfo on top of a header reader.
int runGetPictureInfo(InfoDecoder decoder, const char* buf, std::intptr_t len, unsigned flag, PictureInfo* info);
// GetPicture on top of a picture decoder; the blocks reach the caller only on
// success (SPI_PICTURE_INCOMPLETE included).
int runGetPicture(PictureDecoder decoder, const char* buf, std::intptr_t len, unsigned flag, void** infoBlock,
                  void** pixelBlock, SusieProgressCallback callback, std::intptr_t data);

}  // namespace picsort::spi
