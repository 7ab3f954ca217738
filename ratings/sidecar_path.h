// Which XMP sidecar holds a picture's rating: the group's own (IMG_0035.xmp,
// Adobe's naming, which a RAW's group already carries), else the picture's
// name with ".xmp" added (IMG_0035.JPG.xmp, darktable's and digiKam's naming)
// when that one exists, else a new IMG_0035.xmp, which then joins the group.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace picsort::ratings {

// True when a file stands at the full path given.
using PathExists = std::function<bool(const std::string& path)>;

// The sidecar of the picture `picturePath` whose group members besides it are
// `companionPaths` (full paths; a member ending in ".xmp", letter case
// ignored, is the group's sidecar). `exists` answers for the other names tried.
std::string sidecarPath(const std::string& picturePath, const std::vector<std::string>& companionPaths,
                        const PathExists& exists);

// The same, asking the file system.
std::string sidecarPath(const std::string& picturePath, const std::vector<std::string>& companionPaths);

}  // namespace picsort::ratings
