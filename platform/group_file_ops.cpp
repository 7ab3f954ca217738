#include "platform/group_file_ops.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>
#include <set>

#include "platform/group_journal.h"

namespace picsort::platform {

namespace {

// Identity of a file this code made, so that only that file is ever taken back.
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
};

GroupResult failed(FileResult outcome, const std::string& path, bool restored) {
  return {std::move(outcome), path, restored};
}

// Runs `step` on each member in order; after a failure runs `undo` on the
// members done, newest first. `undo` answers whether it could put one back.
// The whole run is kept in the group journal.
GroupResult runAll(GroupOperation operation, const std::vector<PathPair>& members,
                   const std::function<FileResult(std::size_t)>& step, const std::function<bool(std::size_t)>& undo) {
  if (GroupResult check = checkGroupTargets(members); !check) return check;
  GroupJournal journal(operation, members);
  for (std::size_t i = 0; i < members.size(); ++i) {
    FileResult outcome = step(i);
    if (outcome) {
      journal.stepDone(i);
      continue;
    }
    bool restored = true;
    for (std::size_t done = i; done-- > 0;) restored = undo(done) && restored;
    if (!restored) journal.keepForRepair();
    return failed(std::move(outcome), members[i].source, restored);
  }
  return {FileResult::success(), {}, true};
}

}  // namespace

GroupResult checkGroupTargets(const std::vector<PathPair>& members) {
  std::set<std::string> targets;
  for (const PathPair& member : members) {
    if (!targets.insert(member.target).second) {
      return failed(FileResult::failure(EINVAL, "two members of the group would get one name"), member.target, true);
    }
    struct stat st {};
    if (::lstat(member.target.c_str(), &st) == 0) {
      return failed(FileResult::failure(EEXIST, "target exists"), member.target, true);
    }
    if (errno != ENOENT) return failed(FileResult::failure(errno, "look at target"), member.target, true);
  }
  return {FileResult::success(), {}, true};
}

GroupResult copyGroup(const std::vector<PathPair>& members, bool sync) {
  std::vector<Identity> made(members.size());  // inode 0 is no file: an unknown copy is never removed
  return runAll(
      GroupOperation::Copy, members,
      [&](std::size_t i) {
        FileResult copied = copyNoReplace(members[i].source, members[i].target, sync);
        struct stat st {};
        if (copied && ::lstat(members[i].target.c_str(), &st) == 0) made[i] = {st.st_dev, st.st_ino};
        return copied;
      },
      [&](std::size_t done) {
        // Only the file this copy published goes; anything that took its place meanwhile stays.
        struct stat st {};
        const std::string& target = members[done].target;
        if (::lstat(target.c_str(), &st) != 0 || st.st_dev != made[done].dev || st.st_ino != made[done].ino) {
          return false;
        }
        return ::unlink(target.c_str()) == 0;
      });
}

GroupResult moveGroup(const std::vector<PathPair>& all) {
  // A member whose name stays (a new extension for the picture alone) has nothing to do and is no clash.
  std::vector<PathPair> members;
  std::copy_if(all.begin(), all.end(), std::back_inserter(members),
               [](const PathPair& member) { return member.source != member.target; });
  return runAll(
      GroupOperation::Move, members, [&](std::size_t i) { return moveNoReplace(members[i].source, members[i].target); },
      [&](std::size_t done) { return moveNoReplace(members[done].target, members[done].source).ok; });
}

GroupResult removeGroup(const std::vector<std::string>& paths, const std::vector<std::string>& originals) {
  std::vector<PathPair> members;
  for (std::size_t i = 0; i < paths.size(); ++i)
    members.push_back({paths[i], i < originals.size() ? originals[i] : ""});
  GroupJournal journal(GroupOperation::Remove, members);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (FileResult removed = removeFile(paths[i]); !removed) {
      if (i > 0) journal.keepForRepair();
      return failed(std::move(removed), paths[i], i == 0);
    }
    journal.stepDone(i);
  }
  return {FileResult::success(), {}, true};
}

}  // namespace picsort::platform
