// A decoded picture turned into what the user is to see: upright, as its
// EXIF orientation says, and in sRGB, as its embedded colour profile says.
#pragma once

#include <string>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"

namespace picsort::graphics {

// Applies the metadata of the file at `path` to `picture`, just decoded from
// it (at full or reduced size): a JPEG's ICC profile and EXIF orientation, a
// PNG's colour chunks (iCCP, else sRGB, else gAMA and cHRM). Other files,
// and files without such metadata, leave the picture as it is after reading a
// few header bytes.
void applyEmbeddedMetadata(const std::string& path, Dib& picture);

// Decodes the JPEG at `path` at full size (as decodeJpeg does), or at the
// reduction `scale` chooses (as decodeJpegReduced does), with its metadata
// applied as above: one read of the file, the colour conversion alongside the
// decode.
JpegResult decodeShownJpeg(const std::string& path, const JpegOptions& options, Dib& out,
                           const JpegProgress& progress = {}, const JpegScaleRule& scale = {});

}  // namespace picsort::graphics
