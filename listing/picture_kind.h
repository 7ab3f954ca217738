// Which decoder a picture file goes to, by its extension (any letter case).
#pragma once

#include <string>
#include <vector>

namespace picsort::listing {

enum class PictureKind {
  Bitmap,  // ".bmp": the program's BMP reader
  Jpeg,    // ".jpg", ".jpeg", ".jpe", ".jfif", ".mpo" (its first picture): libjpeg
  Plugin,  // ".png", ".gif" and the extensions the loaded plug-ins announce: a Susie plug-in
  Other,   // anything else: not a picture the loader knows
};

// The decoder for `path`; `pluginExtensions` are those the loaded plug-ins
// announce (lower case with the dot, as PluginHost::extensions() gives them).
PictureKind pictureKind(const std::string& path, const std::vector<std::string>& pluginExtensions = {});

}  // namespace picsort::listing
