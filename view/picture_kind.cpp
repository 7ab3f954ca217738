#include "view/picture_kind.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace picsort::view {

std::string extensionOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

PictureKind pictureKind(const std::string& path, const std::vector<std::string>& pluginExtensions) {
  const std::string extension = platform::lowerAsciiCopy(extensionOf(path));
  if (extension == ".bmp") return PictureKind::Bitmap;
  if (extension == ".jpg" || extension == ".jpeg") return PictureKind::Jpeg;
  const bool announced =
      std::find(pluginExtensions.begin(), pluginExtensions.end(), extension) != pluginExtensions.end();
  if (extension == ".png" || extension == ".gif" || announced) return PictureKind::Plugin;
  return PictureKind::Other;
}

}  // namespace picsort::view
