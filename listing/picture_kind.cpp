#include "listing/picture_kind.h"

#include <algorithm>

#include "listing/name_rules.h"
#include "platform/ascii_case.h"

namespace picsort::listing {

PictureKind pictureKind(const std::string& path, const std::vector<std::string>& pluginExtensions) {
  const std::string extension = platform::lowerAsciiCopy(extensionOf(path));
  if (extension == ".bmp") return PictureKind::Bitmap;
  // JFIF's other names, and a multi-picture file (MPO) whose first picture is a plain JPEG.
  for (const char* jpeg : {".jpg", ".jpeg", ".jpe", ".jfif", ".mpo"}) {
    if (extension == jpeg) return PictureKind::Jpeg;
  }
  const bool announced =
      std::find(pluginExtensions.begin(), pluginExtensions.end(), extension) != pluginExtensions.end();
  if (extension == ".png" || extension == ".gif" || announced) return PictureKind::Plugin;
  return PictureKind::Other;
}

}  // namespace picsort::listing
