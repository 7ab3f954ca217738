#include "thumbs/thumbnail_source.h"

#include "graphics/bmp_codec.h"
#include "graphics/jpeg_codec.h"
#include "graphics/shown_picture.h"
#include "listing/picture_kind.h"
#include "plugins/plugin_host.h"
#include "thumbs/thumb_paging.h"

namespace picsort::thumbs {

namespace {

ThumbnailOutcome fromPlugin(const std::string& path, const plugins::PluginHost& plugins, graphics::Dib& out) {
  const plugins::DecodeResult decoded = plugins.decode(path, out);
  if (decoded.status == plugins::DecodeStatus::NoPlugin) return ThumbnailOutcome::Placeholder;
  if (!decoded.ok()) return ThumbnailOutcome::Empty;
  graphics::applyEmbeddedMetadata(path, out);
  return ThumbnailOutcome::Picture;
}

}  // namespace

ThumbnailOutcome loadThumbnail(const std::string& path, const plugins::PluginHost& plugins, graphics::Dib& out) {
  out.clear();
  bool decoded = false;
  switch (listing::pictureKind(path, plugins.extensions())) {
    case listing::PictureKind::Plugin: {
      const ThumbnailOutcome outcome = fromPlugin(path, plugins, out);
      if (outcome != ThumbnailOutcome::Picture) out.clear();
      return outcome;
    }
    case listing::PictureKind::Bitmap:
      decoded = graphics::readBmp(path, out).ok();
      break;
    case listing::PictureKind::Jpeg:
      // Reduced, upright and in sRGB from one read of the file.
      if (graphics::decodeShownJpeg(path, {.speed = true}, out, {}, thumbnailJpegDenominator).ok() && !out.empty()) {
        return ThumbnailOutcome::Picture;
      }
      break;
    case listing::PictureKind::Other:
      break;
  }
  if (decoded && !out.empty()) {
    graphics::applyEmbeddedMetadata(path, out);
    return ThumbnailOutcome::Picture;
  }
  out.clear();
  return ThumbnailOutcome::Placeholder;
}

}  // namespace picsort::thumbs
