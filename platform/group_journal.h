// A journal of the group operations in progress, so that a group a kill split
// between two folders is made whole again: before the first member of a
// group is touched, the whole operation is written to a file in the journal
// folder and synced; each member done is added as it completes; the file goes
// when the operation has ended. A later run repairs what such a file shows
// unfinished: it completes or takes back the operation so that the group
// stands whole in one folder, never replacing a file. A single file is not
// recorded. Plain POSIX; nothing here throws.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/group_file_ops.h"

namespace picsort::platform {

// What a journal records.
enum class GroupOperation {
  Copy,    // members: source and copy
  Move,    // members: source and target (a rename, an undo's move back)
  Trash,   // members: the path (no target); each step says where it lies in the trash
  Remove,  // members: the path and the original it is a copy of (empty: a plain deletion)
};

// Keeps the journals in `folder` (created user-only when missing); empty, the
// start, keeps none. Set once before any group operation.
void setGroupJournalFolder(const std::string& folder);

// The journal of one group operation while it runs.
class GroupJournal {
 public:
  // Writes and syncs the record of the whole operation; a group of fewer than
  // two members, or no journal folder, records nothing.
  GroupJournal(GroupOperation operation, const std::vector<PathPair>& members);
  ~GroupJournal();
  GroupJournal(const GroupJournal&) = delete;
  GroupJournal& operator=(const GroupJournal&) = delete;

  // Member `index` is done; `at` is where it went when that was not known before (the trash).
  void stepDone(std::size_t index, const std::string& at = {});
  // The operation ended with its group split (its own rollback failed): the
  // record stays for the repair instead of going with the journal.
  void keepForRepair();

 private:
  std::string path_;
  int fd_ = -1;
  bool keep_ = false;
};

// What the repair of one unfinished operation found and did.
struct GroupRepair {
  GroupOperation operation = GroupOperation::Move;
  std::string picture;   // the first member's path as the operation started
  std::string folder;    // the folder where the group now stands (the one to look at when not whole)
  bool whole = false;    // the group stands whole in one folder; false: the record stays for a later repair
  bool changed = false;  // the repair moved or removed files
};

// Repairs the unfinished operations of ended processes of this machine (the
// records of this process that the operation kept included); with
// `onlyFolder`, only those that name it as a member's folder. A group whose
// folders cannot all be reached is left for later. Only repairs that changed
// something or left a group split are returned.
std::vector<GroupRepair> repairGroupJournals(const std::string& onlyFolder = {});

// Told the repairs that a listing made (see repairBeforeListing).
using GroupRepairNotice = std::function<void(const std::vector<GroupRepair>&)>;
void setGroupRepairNotice(GroupRepairNotice notice);

// Before `folder` is listed: repairs the records that name it and tells the
// notice when anything was repaired. Costs one folder read when there is no record.
void repairBeforeListing(const std::string& folder);

// `folder` gets temporary files of ours: it is noted so that the next start
// removes what a kill left there (see removeLeftoversOfLastRun).
void noteTemporaryFolder(const std::string& folder);

// Removes this machine's leftover temporaries of ended processes in the
// folders the last runs noted, and forgets those folders.
void removeLeftoversOfLastRun();

}  // namespace picsort::platform
