// Which decoder a picture file goes to, by its extension (any letter case).
#pragma once

#include <string>

namespace picsort::view {

enum class PictureKind {
  Bitmap,  // ".bmp": the program's BMP reader
  Jpeg,    // ".jpg", ".jpeg": libjpeg
  Plugin,  // ".png", ".gif": a Susie plug-in
  Other,   // anything else: not a picture the loader knows
};

// The extension from the last "." of the file name, empty when there is none.
std::string extensionOf(const std::string& path);
// The decoder for `path`.
PictureKind pictureKind(const std::string& path);

}  // namespace picsort::view
