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

JpegResult decodeShownJpeg(const std::string& path, const JpegOptions& options, Dib& out,
                           const JpegProgress& progress) {
  const JpegMetadata jpeg = readJpegMetadata(path);
  SrgbRowConversion colours(jpeg.icc);
  const JpegResult result =
      decodeJpeg(path, options, out, progress, [&colours, &out](int rowsDone) { colours.rowsReady(out, rowsDone); });
  const bool converted = colours.finish();
  if (!result.ok()) return result;
  // An 8-bit picture has its colour table converted instead.
  if (!converted) convertToSrgb(jpeg.icc, out);
  // Colours first: the turn then moves pixels that are already final.
  orientDib(out, exifOrientation(jpeg.exif));
  return result;
}

}  // namespace picsort::graphics
