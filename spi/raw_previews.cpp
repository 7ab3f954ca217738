#include "spi/raw_previews.h"

#include <algorithm>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <string>

#include "spi/jpeg_size.h"

namespace picsort::spi {

namespace {

// Exiv2's process-wide settings, made once before its first use: no messages
// on stderr, CR3 and the other BMFF files read, and its XMP parser set up
// (which is not safe to do on two threads at once).
void prepareExiv2() {
  static std::once_flag prepared;
  std::call_once(prepared, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::enableBMFF(true);
    Exiv2::XmpParser::initialize();
  });
}

}  // namespace

std::vector<std::uint8_t> largestExiv2JpegPreview(const char* filename, std::span<const std::uint8_t> bytes) {
  prepareExiv2();
  try {
    // A local file only, never a URL.
    auto image = filename ? Exiv2::ImageFactory::open(std::string(filename), false)
                          : Exiv2::ImageFactory::open(bytes.data(), static_cast<long>(bytes.size()));
    if (!image.get()) return {};
    image->readMetadata();
    Exiv2::PreviewManager previews(*image);
    // The list is sorted by the sizes the file declares, which need not be
    // true: every JPEG is measured by its own frame header.
    std::vector<std::uint8_t> largest;
    int largestSide = 0;
    for (const Exiv2::PreviewProperties& properties : previews.getPreviewProperties()) {
      if (properties.mimeType_ != "image/jpeg") continue;
      const Exiv2::PreviewImage preview = previews.getPreviewImage(properties);
      JpegSize size;
      if (!readJpegSize({preview.pData(), preview.size()}, size)) continue;
      if (std::max(size.width, size.height) <= largestSide) continue;
      largestSide = std::max(size.width, size.height);
      largest.assign(preview.pData(), preview.pData() + preview.size());
    }
    return largest;
  } catch (const std::exception&) {
    // A file Exiv2 cannot read holds no preview it can find.
  }
  return {};
}

}  // namespace picsort::spi
