// Which decoder a picture file goes to, by its extension (any letter case).
#pragma once

#include <string>
#include <vector>

namespace picsort::view {

enum class PictureKind {
  Bitmap,  // ".bmp": the program's BMP reader
  Jpeg,    // ".jpg", ".jpeg": libjpeg
  Plugin,  // ".png", ".gif" and the extensions the loaded plug-ins announce: a Susie plug-in
  Other,   // anything else: not a picture the loader knows
};

// The extension from the last "." of the file name, empty when there is none.
std::string extensionOf(const std::string& path);
// The decoder for `path`; `pluginExtensions` are those the loaded plug-ins
// announce (lower case with the dot, as PluginHost::extensions() gives them).
PictureKind pictureKind(const std::string& path, const std::vector<std::string>& pluginExtensions = {});

}  // namespace picsort::view
