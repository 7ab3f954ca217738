#include "platform/group_trash.h"

#include <unistd.h>

namespace picsort::platform {

namespace {

// Takes a file back out of the trash: <trash>/files/<name> to `original`, then
// its record <trash>/info/<name>.trashinfo, so the trash does not list it.
bool takeBack(const std::string& trashedAt, const std::string& original) {
  if (!moveNoReplace(trashedAt, original)) return false;
  const std::size_t slash = trashedAt.find_last_of('/');
  const std::size_t filesSlash =
      slash == std::string::npos || slash == 0 ? std::string::npos : trashedAt.find_last_of('/', slash - 1);
  if (filesSlash == std::string::npos || trashedAt.compare(filesSlash, slash - filesSlash, "/files") != 0) {
    return true;  // not in a trash's files/ folder: no record to remove
  }
  const std::string info = trashedAt.substr(0, filesSlash) + "/info/" + trashedAt.substr(slash + 1) + ".trashinfo";
  ::unlink(info.c_str());
  return true;
}

}  // namespace

GroupResult moveGroupToTrash(const std::vector<std::string>& paths, const TrashFile& trash) {
  std::vector<std::string> trashed;
  for (const std::string& path : paths) {
    std::string at;
    FileResult outcome = trash(path, at);
    if (outcome) {
      trashed.push_back(at);
      continue;
    }
    bool restored = true;
    for (std::size_t done = trashed.size(); done-- > 0;) restored = takeBack(trashed[done], paths[done]) && restored;
    return {std::move(outcome), path, restored};
  }
  return {FileResult::success(), {}, true};
}

}  // namespace picsort::platform
