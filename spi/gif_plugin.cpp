// PICSORT's GIF plug-in (ifgif.spi) on giflib.
#include "spi/format_plugin.h"
#include "spi/gif_decode.h"

namespace picsort::spi {

namespace {

constexpr const char* kTexts[] = {"00IN", "PICSORT GIF plug-in (giflib)", "*.gif", "GIF"};
constexpr std::size_t kSignatureBytes = 6;

bool acceptsGif(const char* /*filename*/, const unsigned char* head, std::size_t size) { return isGif(head, size); }

}  // namespace

const FormatPlugin kFormat = {kTexts, 4, kSignatureBytes, acceptsGif, readGifInfo, decodeGif};

}  // namespace picsort::spi
