#include "spi/raw_previews.h"

#include <exiv2/exiv2.hpp>
#include <mutex>
#include <string>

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
    const Exiv2::PreviewPropertiesList list = previews.getPreviewProperties();
    // The list is sorted from the smallest picture up.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (it->mimeType_ != "image/jpeg") continue;
      const Exiv2::PreviewImage preview = previews.getPreviewImage(*it);
      if (preview.size() == 0) continue;
      return {preview.pData(), preview.pData() + preview.size()};
    }
  } catch (const std::exception&) {
    // A file Exiv2 cannot read holds no preview it can find.
  }
  return {};
}

}  // namespace picsort::spi
