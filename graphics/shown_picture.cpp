#include "graphics/shown_picture.h"

#include "graphics/colour_profile.h"
#include "graphics/exif_block.h"
#include "graphics/jpeg_metadata.h"
#include "graphics/orient_dib.h"
#include "graphics/png_metadata.h"

namespace picsort::graphics {

void applyEmbeddedMetadata(const std::string& path, Dib& picture) {
  if (picture.empty()) return;
  const JpegMetadata jpeg = readJpegMetadata(path);
  if (jpeg.exif.empty() && jpeg.icc.empty()) {
    convertToSrgb(readPngIccProfile(path), picture);
    return;
  }
  // Colours first: the turn then moves pixels that are already final.
  convertToSrgb(jpeg.icc, picture);
  orientDib(picture, exifOrientation(jpeg.exif));
}

}  // namespace picsort::graphics
