#include "spi/plugin_frame.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/fd_io.h"

namespace picsort::spi {

std::size_t probeHead(std::uintptr_t dw, unsigned char* head, std::size_t count) {
  count = std::min<std::size_t>(count, SPI_PROBE_BYTES);
  if (dw > SPI_MAX_FILE_HANDLE) {
    std::memcpy(head, reinterpret_cast<const unsigned char*>(dw), count);
    return count;
  }
  const ssize_t got = platform::readUpTo(static_cast<int>(dw), head, count);
  return got < 0 ? 0 : static_cast<std::size_t>(got);
}

int copyPluginInfo(const char* const* texts, int count, int infono, char* buf, int buflen) {
  if (infono < 0 || infono >= count || !buf || buflen <= 0) return 0;
  const std::size_t length = std::min(std::strlen(texts[infono]), static_cast<std::size_t>(buflen - 1));
  std::memcpy(buf, texts[infono], length);
  buf[length] = '\0';
  return static_cast<int>(length);
}

int runGetPictureInfo(InfoDecoder decoder, const char* buf, std::intptr_t len, unsigned flag, PictureInfo* info) {
  if (!info) return SPI_OTHER_ERROR;
  *info = PictureInfo{};
  ByteSource source;
  const int code = source.open(buf, len, flag);
  return code != SPI_ALL_RIGHT ? code : decoder(source, *info);
}

int runGetPicture(PictureDecoder decoder, const char* buf, std::intptr_t len, unsigned flag, void** infoBlock,
                  void** pixelBlock, SusieProgressCallback callback, std::intptr_t data) {
  if (!infoBlock || !pixelBlock) return SPI_OTHER_ERROR;
  ByteSource source;
  int code = source.open(buf, len, flag);
  if (code != SPI_ALL_RIGHT) return code;
  DibBlocks blocks;
  code = decoder(source, blocks, Progress{callback, data});
  if (code == SPI_ALL_RIGHT || code == SPI_PICTURE_INCOMPLETE) blocks.release(infoBlock, pixelBlock);
  return code;
}

}  // namespace picsort::spi
