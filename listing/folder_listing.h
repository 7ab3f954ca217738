// What the folder list and the file list show: a folder's ancestors and
// subfolders, and the files that match a ";"-separated mask.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace picsort::listing {

// The picture mask of the file list.
inline constexpr const char* kPictureMask = "*.bmp;*.jpg;*.jpeg;*.jpe;*.jfif;*.mpo;*.png;*.gif";

// True when `name` matches one of the patterns of `mask` ("*" and "?"),
// without regard to letter case.
bool matchesMask(const std::string& name, const std::string& mask);

// Names of the regular files in `folder` that match `mask`, without dot
// files, sorted by name without regard to case. Empty when unreadable.
std::vector<std::string> listFiles(const std::string& folder, const std::string& mask);

// Accepts or refuses a file name.
using NameFilter = std::function<bool(const std::string& name)>;

// Names of the regular files in `folder` that `wanted` accepts, without dot
// files, in the order of listFiles. Empty when unreadable.
std::vector<std::string> listFilesWhere(const std::string& folder, const NameFilter& wanted);

// Names of the subfolders of `folder` (dot folders left out), sorted by name.
std::vector<std::string> listSubfolders(const std::string& folder);

// "/" then each ancestor down to `folder` itself: "/a/b" gives "/", "/a", "/a/b".
std::vector<std::string> ancestors(const std::string& folder);

// A file or folder name's bytes as text to show: the bytes themselves when
// they are UTF-8, else their CP932 reading when they are CP932 (names from
// old Windows disks), else UTF-8 with U+FFFD for each bad sequence.
std::string displayName(std::string_view nameBytes);

// Folder joined with a name: a "/" is added only when the folder does not end with one.
std::string joinPath(const std::string& folder, const std::string& name);

// The folder part of a path: the path cut before its last "/", where the root
// keeps its "/" ("/a/b.jpg" gives "/a", "/a" gives "/", "/" stays "/").
std::string parentFolder(const std::string& path);

}  // namespace picsort::listing
