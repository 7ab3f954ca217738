#include "save/picture_files.h"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include "graphics/bmp_codec.h"
#include "graphics/exif_block.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_metadata.h"
#include "rotateimage/file_io.h"
#include "rotateimage/rotate_image.h"

namespace picsort::save {

namespace {

// A failure always carries an errno, so ok() cannot mistake it for success.
SaveOutcome failed(int error) { return {error != 0 ? error : EIO}; }

}  // namespace

SaveOutcome writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  try {
    rotateimage::replaceFile(path, bytes);
  } catch (const std::system_error& e) {
    return failed(e.code().value());
  } catch (const std::bad_alloc&) {
    return failed(ENOMEM);
  }
  return {};
}

std::vector<std::uint8_t> exifToKeep(const std::string& sourcePath, const graphics::Dib& saved) {
  return graphics::exifForSavedPicture(graphics::readJpegMetadata(sourcePath).exif, saved.width(), saved.height());
}

SaveOutcome writeJpegFile(const graphics::Dib& picture, int quality, const std::string& path,
                          std::span<const std::uint8_t> exif) {
  std::vector<std::uint8_t> encoded;
  const graphics::JpegResult result = graphics::encodeJpeg(picture, quality, encoded, exif);
  if (!result.ok()) return failed(result.status == graphics::JpegStatus::OutOfMemory ? ENOMEM : EINVAL);
  return writeFileBytes(path, encoded);
}

SaveOutcome writeBmpFile(const graphics::Dib& picture, const std::string& path) {
  std::vector<std::uint8_t> encoded;
  const graphics::BmpResult result = graphics::writeBmp(picture, encoded);
  if (!result.ok()) return failed(result.status == graphics::BmpStatus::OutOfMemory ? ENOMEM : EINVAL);
  return writeFileBytes(path, encoded);
}

SaveOutcome writeDisplayedBmp(const rotateimage::RotateImage& image, const std::string& path) {
  if (image.outputWidth() == 0) return failed(EINVAL);
  try {
    image.saveToFile(path);
  } catch (const std::system_error& e) {
    return failed(e.code().value());
  } catch (const std::bad_alloc&) {
    return failed(ENOMEM);
  }
  return {};
}

}  // namespace picsort::save
