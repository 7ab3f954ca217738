// The trash of a picture with its companions as one step: after a member the
// trash refuses, the members already trashed come back out of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/group_file_ops.h"

namespace picsort::platform {

// Trashes one file; on success `trashedAt` is where it now lies in a
// freedesktop trash (<trash>/files/<name>).
using TrashFile = std::function<FileResult(const std::string& path, std::string& trashedAt)>;

// Trashes every path with `trash`. After a failure each member trashed before
// it is moved back to its place without replacing anything, and its record
// (<trash>/info/<name>.trashinfo) is removed; `restored` says whether all came back.
// A group of two or more is kept in the group journal while it runs.
GroupResult moveGroupToTrash(const std::vector<std::string>& paths, const TrashFile& trash);

// Takes a file back out of the trash: `trashedAt` (<trash>/files/<name>) to
// `original` without replacing anything, then its record
// <trash>/info/<name>.trashinfo, so that the trash no longer lists it.
bool takeBackFromTrash(const std::string& trashedAt, const std::string& original);

}  // namespace picsort::platform
