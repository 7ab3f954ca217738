// Companion groups: the files of one folder that share a base name (letter
// case ignored) and carry another picture extension or ".xmp", such as
// IMG_0035.JPG with IMG_0035.DNG and IMG_0035.xmp. They are listed as one
// entry and sorted as one. Names are bytes; only ASCII letters fold.
#pragma once

#include <string>
#include <vector>

#include "platform/group_file_ops.h"

namespace picsort::listing {

// The sidecar extension that joins a group without being a picture itself.
inline constexpr const char* kSidecarExtension = ".xmp";

// The name without its extension: the text before the last "." (the whole name when it has none).
std::string baseName(const std::string& name);

// What joins the members of one group: the base name with its ASCII letters in lower case.
std::string groupBase(const std::string& name);

// One entry of the file list: the member that stands for the group and the others.
struct ListEntry {
  std::string name;                     // the member that is opened and shown
  std::vector<std::string> companions;  // the other members, in list order
  std::string label;                    // what the list shows: "IMG_0035.JPG (+DNG,XMP)"
};

// What the list shows for `name` with its `companions` (names or paths):
// "IMG_0035.JPG (+DNG,XMP)", the companions' extensions in capitals without
// the dot; the name alone when it has none.
std::string entryLabel(const std::string& name, const std::vector<std::string>& companions);

// Groups one folder's file `names` (in list order) into list entries, one per
// group: the members are the pictures (names matching `pictureMask`, the full
// mask of every format shown), the sidecars and what `shownMask` (the list's
// mask, which a rename may narrow) shows. A group has an entry when the list
// shows one of its members: the JPEG among those stands for it, else the first
// of them. Of two members with the same base name and extension (letter case
// aside) the later one stands alone. With `grouping` off every name `shownMask`
// shows is an entry of its own.
std::vector<ListEntry> groupEntries(const std::vector<std::string>& names, const std::string& shownMask,
                                    const std::string& pictureMask, bool grouping);

// The mask of the names a list with these masks reads from its folder: with
// grouping, the companions and sidecars as well as what the list shows.
std::string listedMask(const std::string& shownMask, const std::string& pictureMask, bool grouping);

// The file list of `folder` (regular files without dot files, in list order) grouped as above.
std::vector<ListEntry> listGroupedFiles(const std::string& folder, const std::string& shownMask,
                                        const std::string& pictureMask, bool grouping);

// Full paths of the companions of the picture `path` (its group's other
// members, as the list groups them), read from its folder; none with
// `grouping` off or when it has none.
std::vector<std::string> companionPaths(const std::string& path, const std::string& pictureMask, bool grouping);

// The same from `namesOfBase`, the names in the picture's folder (in list
// order) that share its group base, the picture's own among them; grouping on.
std::vector<std::string> companionPathsAmong(const std::string& path, const std::vector<std::string>& namesOfBase,
                                             const std::string& pictureMask);

// Every member of a group operation: the picture from `source` to `target`
// (the full new path), then each companion into the target's folder, named
// with the target's base name and the companion's own extension, so the
// prefix retry and the file-name dialog rename the whole group alike.
std::vector<platform::PathPair> groupMembers(const std::string& source, const std::string& target,
                                             const std::vector<std::string>& companions);

}  // namespace picsort::listing
