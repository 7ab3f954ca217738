// Path and name rules of the sorting commands: the file-name and folder parts
// of a path, the extension, the "コピー_" prefix and a destination's caption.
#pragma once

#include <string>
#include <string_view>

namespace picsort::listing {

// Put in front of a file name each time a copy or move into a folder fails.
inline constexpr const char* kCopyPrefix = "コピー_";

// True when `name`, typed into the file-name or new-folder dialog, names one
// entry inside its folder: not empty, not "." or "..", no "/" (it would reach
// into or out of other folders) and no NUL (it would cut the path short).
bool isOneLevelName(std::string_view name);

// The file-name part of a path: the text after its last "/".
std::string fileNamePart(const std::string& path);

// The folder with "/" appended unless it already ends with one; empty stays empty.
std::string withTrailingSlash(const std::string& folder);

// The extension of a path's file-name part: from its last "." (the dot
// included); empty when the name has no dot.
std::string extensionOf(const std::string& path);

// True when two extensions are equal without regard to letter case (".JPG" and ".jpg").
bool sameExtension(const std::string& a, const std::string& b);

// The caption a folder gets on its destination button: the last component, or
// the folder itself when it ends with "/" (the root).
std::string folderCaption(const std::string& folder);

}  // namespace picsort::listing
