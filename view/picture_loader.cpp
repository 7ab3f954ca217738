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

LoadResult loadPicture(const std::string& path, const graphics::JpegOptions& jpeg, const plugins::PluginHost& plugins,
                       graphics::Dib& out, const graphics::JpegProgress& jpegProgress,
                       const plugins::ProgressFn& pluginProgress) {
  LoadResult result;
  result.kind = listing::pictureKind(path, plugins.extensions());
  switch (result.kind) {
    case listing::PictureKind::Plugin: {
      const plugins::DecodeResult decoded = plugins.decode(path, out, pluginProgress);
      if (decoded.ok()) result.status = LoadStatus::Loaded;
      if (decoded.status == plugins::DecodeStatus::TooLarge) result.status = LoadStatus::TooLarge;
      result.incomplete = decoded.incomplete;
      break;
    }
    case listing::PictureKind::Bitmap: {
      const graphics::BmpResult decoded = graphics::readBmp(path, out);
      if (decoded.ok()) result.status = LoadStatus::Loaded;
      if (decoded.status == graphics::BmpStatus::TooLarge) result.status = LoadStatus::TooLarge;
      result.detail = decoded.detail;
      break;
    }
    case listing::PictureKind::Jpeg: {
      const graphics::JpegResult decoded = graphics::decodeShownJpeg(
          path, jpeg, out, jpegProgress, graphics::jpegScaleForFit(jpeg.fitWidth, jpeg.fitHeight));
      if (decoded.ok()) {
        result.status = LoadStatus::Loaded;
        result.incomplete = decoded.incomplete;
        result.fullWidth = decoded.fullWidth;
        result.fullHeight = decoded.fullHeight;
      } else if (decoded.status == graphics::JpegStatus::TooLarge) {
        result.status = LoadStatus::TooLarge;
        result.detail = decoded.detail;
      } else if (damagedWhileDecoding(decoded.status)) {
        result.status = LoadStatus::DecodeError;
        result.detail = decoded.detail;
      }
      break;
    }
    case listing::PictureKind::Other:
      break;
  }
  if (result.loaded()) {
    // A JPEG comes upright and in sRGB from its decode already.
    if (result.kind != listing::PictureKind::Jpeg) {
      graphics::applyEmbeddedMetadata(path, out);
      result.fullWidth = out.width();
      result.fullHeight = out.height();
    }
  } else {
    out.clear();
  }
  return result;
}

}  // namespace picsort::view
