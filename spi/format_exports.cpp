// The Susie exports of a format plug-in, over the module's kFormat.
#include <new>

#include "plugins/susie_api.h"
#include "spi/format_plugin.h"

using picsort::spi::kFormat;

extern "C" {

SUSIE_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) {
  return picsort::spi::copyPluginInfo(kFormat.texts, kFormat.textCount, infono, buf, buflen);
}

SUSIE_EXPORT int IsSupported(const char* filename, uintptr_t dw) {
  unsigned char head[SPI_PROBE_BYTES];
  const std::size_t size = picsort::spi::probeHead(dw, head, kFormat.probeBytes);
  return kFormat.accepts(filename, head, size) ? 1 : 0;
}

// No exception leaves a plug-in: memory that runs out inside a decoder's
// containers is reported as such.
SUSIE_EXPORT int GetPictureInfo(const char* buf, intptr_t len, unsigned int flag, PictureInfo* lpInfo) {
  try {
    return picsort::spi::runGetPictureInfo(kFormat.readInfo, buf, len, flag, lpInfo);
  } catch (const std::bad_alloc&) {
    return SPI_NO_MEMORY;
  } catch (...) {
    return SPI_OTHER_ERROR;
  }
}

SUSIE_EXPORT int GetPicture(const char* buf, intptr_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                            SusieProgressCallback lpPrgressCallback, intptr_t lData) {
  try {
    return picsort::spi::runGetPicture(kFormat.decode, buf, len, flag, pHBInfo, pHBm, lpPrgressCallback, lData);
  } catch (const std::bad_alloc&) {
    return SPI_NO_MEMORY;
  } catch (...) {
    return SPI_OTHER_ERROR;
  }
}

}  // extern "C"
