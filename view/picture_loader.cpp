#include "view/picture_loader.h"

#include "graphics/bmp_codec.h"
#include "graphics/shown_picture.h"

namespace picsort::view {

namespace {

// A JPEG that was recognised but broke while decoding is reported; one that
// is not a JPEG at all (or cannot be read) is not.
bool damagedWhileDecoding(graphics::JpegStatus status) {
  switch (status) {
    case graphics::JpegStatus::Truncated:
    case graphics::JpegStatus::TooManyScans:
    case graphics::JpegStatus::OutOfMemory:
      return true;
    default:
      return false;
  }
}

}  // namespace

LoadResult loadPicture(const std::string& path, const graphics::JpegOptions& jpeg, plugins::PluginHost& plugins,
                       graphics::Dib& out, const graphics::JpegProgress& jpegProgress,
                       const plugins::ProgressFn& pluginProgress) {
  LoadResult result;
  result.kind = pictureKind(path);
  switch (result.kind) {
    case PictureKind::Plugin:
      if (plugins.decode(path, out, pluginProgress).ok()) result.status = LoadStatus::Loaded;
      break;
    case PictureKind::Bitmap:
      if (graphics::readBmp(path, out).ok()) result.status = LoadStatus::Loaded;
      break;
    case PictureKind::Jpeg: {
      const graphics::JpegResult decoded = graphics::decodeJpeg(path, jpeg, out, jpegProgress);
      if (decoded.ok()) {
        result.status = LoadStatus::Loaded;
      } else if (damagedWhileDecoding(decoded.status)) {
        result.status = LoadStatus::DecodeError;
        result.detail = decoded.detail;
      }
      break;
    }
    case PictureKind::Other:
      break;
  }
  if (result.loaded()) {
    graphics::applyEmbeddedMetadata(path, out);
  } else {
    out.clear();
  }
  return result;
}

}  // namespace picsort::view
