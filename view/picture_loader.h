// Load by path: decodes a picture file into the loader's bitmap with the
// decoder its extension names (BMP and JPEG here; PNG, GIF and the extensions
// the loaded plug-ins announce by plug-in).
#pragma once

#include <functional>
#include <string>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "listing/picture_kind.h"
#include "plugins/plugin_host.h"

namespace picsort::view {

// How a load ended.
enum class LoadStatus {
  Loaded,       // the bitmap holds the picture
  NotDecoded,   // not a picture the decoders know, or no plug-in accepted it: fails silently
  DecodeError,  // a JPEG whose data turned out damaged while decoding: the user is told
  TooLarge,     // a picture above the pixel cap or the memory budget, refused before allocating: the user is told
};

struct LoadResult {
  LoadStatus status = LoadStatus::NotDecoded;
  listing::PictureKind kind = listing::PictureKind::Other;
  std::string detail;  // the decoder's own words, for the error box
  // Loaded, but the file ended or broke before the picture did: what was read
  // is shown, the rest grey; the window says so.
  bool incomplete = false;
  // The picture's true size, upright: larger than the bitmap's when a fitted
  // JPEG was decoded reduced (see JpegOptions' fit); 0 × 0 says the bitmap's own.
  int fullWidth = 0;
  int fullHeight = 0;
  bool loaded() const { return status == LoadStatus::Loaded; }
};

// Loads `path` into `out` (cleared on failure); a JPEG for a fitted view
// (the fit area in `jpeg`) at the reduction that still covers it, other
// pictures at full size. `jpegProgress` sees a JPEG
// decode; `pluginProgress` runs while a plug-in decodes. Safe on any thread:
// a decode shares nothing with another but the plug-in host.
LoadResult loadPicture(const std::string& path, const graphics::JpegOptions& jpeg, const plugins::PluginHost& plugins,
                       graphics::Dib& out, const graphics::JpegProgress& jpegProgress = {},
                       const plugins::ProgressFn& pluginProgress = {});

}  // namespace picsort::view
