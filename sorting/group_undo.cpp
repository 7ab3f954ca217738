#include "sorting/group_undo.h"

#include <algorithm>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/file_ops.h"
#include "platform/same_contents.h"

namespace picsort::sorting {

std::vector<std::string> companionNames(const std::vector<std::string>& companionPaths) {
  std::vector<std::string> names;
  for (const std::string& path : companionPaths) names.push_back(listing::fileNamePart(path));
  return names;
}

std::vector<platform::PathPair> recordMembers(const session::FileTransfer& record) {
  std::vector<std::string> companions;
  const std::string folder = listing::parentFolder(record.source);
  for (const std::string& name : record.companions) companions.push_back(listing::joinPath(folder, name));
  return listing::groupMembers(record.source, record.target, companions);
}

UndoResult undoRecord(const session::UndoRecord& undone) {
  const session::FileTransfer& record = session::transferOf(undone);
  if (!platform::isFile(record.target)) return {UndoOutcome::TargetMissing, {}, {}};
  std::vector<platform::PathPair> members = recordMembers(record);
  std::erase_if(members, [](const platform::PathPair& member) { return !platform::isFile(member.target); });
  if (session::isMove(undone)) {
    std::vector<platform::PathPair> back;
    for (const platform::PathPair& member : members) back.push_back({member.target, member.source});
    platform::GroupResult moved = platform::moveGroup(back);
    if (!moved) return {UndoOutcome::MoveBackFailed, std::move(moved), {}};
    return {UndoOutcome::Done, std::move(moved), std::move(back)};
  }
  // The original may be gone or changed since: then its copy may be the only picture left, so all copies stay.
  const bool allCopies = std::all_of(members.begin(), members.end(), [](const platform::PathPair& member) {
    return platform::sameFileContents(member.source, member.target);
  });
  if (!allCopies) return {UndoOutcome::OriginalChanged, {}, {}};
  std::vector<std::string> copies;
  std::vector<std::string> originals;
  for (const platform::PathPair& member : members) {
    copies.push_back(member.target);
    originals.push_back(member.source);
  }
  platform::GroupResult removed = platform::removeGroup(copies, originals);
  return {removed ? UndoOutcome::Done : UndoOutcome::RemoveFailed, std::move(removed), {}};
}

}  // namespace picsort::sorting
