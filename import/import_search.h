// The search of an import: every BMP and JPEG file anywhere below the source
// folder of a camera card, depth first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace picsort::import {

// True when the text from the last "." of `path` is ".jpg", ".jpeg" or ".bmp"
// without regard to letter case.
bool isImportedPicture(std::string_view path);

// Full paths of the pictures below `folder` (ending with "/"): each folder's
// entries in name order, a subfolder searched at once before the next entry.
// Hidden (dot) entries count like any other; a folder reached through a
// symbolic link is not entered, so a link loop cannot make the search endless.
// A folder that cannot be read contributes nothing.
std::vector<std::string> findPictures(const std::string& folder);

}  // namespace picsort::import
