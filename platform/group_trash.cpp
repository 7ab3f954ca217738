#include "platform/group_trash.h"

#include <unistd.h>

#include "platform/group_journal.h"

namespace picsort::platform {

bool takeBackFromTrash(const std::string& trashedAt, const std::string& original) {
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

GroupResult moveGroupToTrash(const std::vector<std::string>& paths, const TrashFile& trash) {
  std::vector<PathPair> members;
  for (const std::string& path : paths) members.push_back({path, {}});
  GroupJournal journal(GroupOperation::Trash, members);
  std::vector<std::string> trashed;
  for (const std::string& path : paths) {
    std::string at;
    FileResult outcome = trash(path, at);
    if (outcome) {
      journal.stepDone(trashed.size(), at);
      trashed.push_back(at);
      continue;
    }
    bool restored = true;
    for (std::size_t done = trashed.size(); done-- > 0;) {
      restored = takeBackFromTrash(trashed[done], paths[done]) && restored;
    }
    if (!restored) journal.keepForRepair();
    return {std::move(outcome), path, restored};
  }
  return {FileResult::success(), {}, true};
}

}  // namespace picsort::platform
