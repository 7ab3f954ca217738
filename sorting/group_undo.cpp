#include "sorting/group_undo.h"

#include <algorithm>

#include "listing/companions.h"
#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "platform/file_ops.h"
#include "platform/same_contents.h"

namespace picsort::sorting {

std::string undoCompanionText(const std::vector<std::string>& companionPaths) {
  std::string text;
  for (const std::string& path : companionPaths) {
    if (!text.empty()) text += '/';
    text += listing::fileNamePart(path);
  }
  return text;
}

std::vector<platform::PathPair> recordMembers(const UndoRecord<std::string>& record) {
  std::vector<std::string> companions;
  const std::string folder = listing::parentFolder(record.source);
  std::size_t start = 0;
  while (start < record.companions.size()) {
    const std::size_t end = std::min(record.companions.find('/', start), record.companions.size());
    if (end > start) companions.push_back(listing::joinPath(folder, record.companions.substr(start, end - start)));
    start = end + 1;
  }
  return listing::groupMembers(record.source, record.target, companions);
}

UndoResult undoRecord(const UndoRecord<std::string>& record) {
  if (!platform::isFile(record.target)) return {UndoOutcome::TargetMissing, {}, {}};
  std::vector<platform::PathPair> members = recordMembers(record);
  std::erase_if(members, [](const platform::PathPair& member) { return !platform::isFile(member.target); });
  if (record.move) {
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
