// The exports of PICSORT's PNG plug-in (ifpng.spi).
#include "plugins/susie_api.h"
#include "spi/png_decode.h"

namespace {
constexpr const char* kTexts[] = {"00IN", "PICSORT PNG plug-in (libpng)", "*.png", "PNG"};
constexpr int kTextCount = sizeof kTexts / sizeof kTexts[0];
constexpr std::size_t kSignatureBytes = 8;
}  // namespace

extern "C" {

SUSIE_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) {
  return picsort::spi::copyPluginInfo(kTexts, kTextCount, infono, buf, buflen);
}

SUSIE_EXPORT int IsSupported(const char* /*filename*/, uintptr_t dw) {
  unsigned char head[kSignatureBytes];
  return picsort::spi::isPng(head, picsort::spi::probeHead(dw, head, sizeof head)) ? 1 : 0;
}

SUSIE_EXPORT int GetPictureInfo(const char* buf, intptr_t len, unsigned int flag, PictureInfo* lpInfo) {
  return picsort::spi::runGetPictureInfo(picsort::spi::readPngInfo, buf, len, flag, lpInfo);
}

SUSIE_EXPORT int GetPicture(const char* buf, intptr_t len, unsigned int flag, void** pHBInfo, void** pHBm,
                            SusieProgressCallback lpPrgressCallback, intptr_t lData) {
  return picsort::spi::runGetPicture(picsort::spi::decodePng, buf, len, flag, pHBInfo, pHBm, lpPrgressCallback, lData);
}

}  // extern "C"
