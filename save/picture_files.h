// Writing the saved pictures: every file is written beside its target under a
// temporary name and renamed over it, so a failed save leaves no partial file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/dib.h"

namespace picsort::rotateimage {
class RotateImage;
}  // namespace picsort::rotateimage

namespace picsort::save {

// Outcome of writing one picture file.
struct SaveOutcome {
  int error = 0;  // errno of the failed step; ENOMEM or EINVAL for an encoder refusal; 0 on success
  bool ok() const { return error == 0; }
};

// Creates or replaces `path` with `bytes`.
SaveOutcome writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// The EXIF block of the picture file at `sourcePath` to keep in a JPEG saved
// from the shown picture `saved` (orientation 1, the saved size); empty when
// the source has none (see graphics::exifForSavedPicture).
std::vector<std::uint8_t> exifToKeep(const std::string& sourcePath, const graphics::Dib& saved);

// Encodes `picture` as a JPEG of quality 0..100, with the APP1 body `exif`
// when it is not empty, and writes it to `path`.
SaveOutcome writeJpegFile(const graphics::Dib& picture, int quality, const std::string& path,
                          std::span<const std::uint8_t> exif = {});

// Writes `picture` as a BMP at its own depth to `path`.
SaveOutcome writeBmpFile(const graphics::Dib& picture, const std::string& path);

// Writes the control's displayed picture (its rendered output) to `path` as a
// BMP; an EINVAL failure when nothing is rendered.
SaveOutcome writeDisplayedBmp(const rotateimage::RotateImage& image, const std::string& path);

}  // namespace picsort::save
