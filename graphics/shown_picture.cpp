#include "graphics/shown_picture.h"

#include <optional>
#include <vector>

#include "graphics/colour_profile.h"
#include "graphics/exif_block.h"
#include "graphics/jpeg_metadata.h"
#include "graphics/orient_dib.h"
#include "graphics/png_colour.h"
#include "graphics/png_metadata.h"

namespace picsort::graphics {

void applyEmbeddedMetadata(const std::string& path, Dib& picture) {
  if (picture.empty()) return;
  const JpegMetadata jpeg = readJpegMetadata(path);
  if (jpeg.exif.empty() && jpeg.icc.empty()) {
    convertPngColourToSrgb(readPngColour(path), picture);
    return;
  }
  // Colours first: the turn then moves pixels that are already final.
  convertToSrgb(jpeg.icc, picture);
  orientDib(picture, exifOrientation(jpeg.exif));
}

JpegResult decodeShownJpeg(const std::string& path, const JpegOptions& options, Dib& out, const JpegProgress& progress,
                           const JpegScaleRule& scale) {
  // The profile and the turn come from the decode's own read of the header.
  std::vector<std::uint8_t> icc;
  std::optional<SrgbRowConversion> colours;
  JpegFileHooks hooks;
  hooks.progress = progress;
  hooks.headerRead = [&icc, &colours](const JpegMetadata& metadata) {
    icc = metadata.icc;
    const int orientation = exifOrientation(metadata.exif);
    // Rows come out as stored only when there is no turn; a turned picture is converted once it is whole.
    if (orientation < 2 || orientation > 8) colours.emplace(icc);
    return orientation;
  };
  hooks.rowsDecoded = [&colours, &out](int rowsDone) {
    if (colours) colours->rowsReady(out, rowsDone);
  };
  const JpegResult result = decodeJpegReduced(path, options, scale, out, hooks);
  const bool converted = colours && colours->finish();
  if (!result.ok()) return result;
  // An 8-bit picture has its colour table converted instead.
  if (!converted) convertToSrgb(icc, out);
  return result;
}

}  // namespace picsort::graphics
