#include "ratings/sidecar_path.h"

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "platform/ascii_case.h"
#include "platform/file_ops.h"

namespace picsort::ratings {

namespace {

bool isSidecarName(const std::string& path) {
  const std::string_view extension(listing::kSidecarExtension);
  return path.size() > extension.size() &&
         platform::equalIgnoringAsciiCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

}  // namespace

std::string sidecarPath(const std::string& picturePath, const std::vector<std::string>& companionPaths,
                        const PathExists& exists) {
  for (const std::string& companion : companionPaths) {
    if (isSidecarName(companion)) return companion;
  }
  const std::string folder = listing::parentFolder(picturePath);
  const std::string name = picturePath.substr(picturePath.find_last_of('/') + 1);
  const std::string adobe = listing::joinPath(folder, listing::baseName(name));
  for (const std::string& candidate : {adobe + ".xmp", adobe + ".XMP", picturePath + ".xmp", picturePath + ".XMP"}) {
    if (exists(candidate)) return candidate;
  }
  return adobe + ".xmp";
}

std::string sidecarPath(const std::string& picturePath, const std::vector<std::string>& companionPaths) {
  return sidecarPath(picturePath, companionPaths, [](const std::string& path) { return platform::isFile(path); });
}

}  // namespace picsort::ratings
