// PICSORT's PNG plug-in (ifpng.spi) on libpng.
#include "spi/format_plugin.h"
#include "spi/png_decode.h"

namespace picsort::spi {

namespace {

constexpr const char* kTexts[] = {"00IN", "PICSORT PNG plug-in (libpng)", "*.png", "PNG"};
constexpr std::size_t kSignatureBytes = 8;

bool acceptsPng(const char* /*filename*/, const unsigned char* head, std::size_t size) { return isPng(head, size); }

}  // namespace

const FormatPlugin kFormat = {kTexts, 4, kSignatureBytes, acceptsPng, readPngInfo, decodePng};

}  // namespace picsort::spi
