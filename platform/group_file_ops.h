// File operations on a group of files taken as one: every member is copied,
// moved or deleted, or, after a failure part-way, the members already done are
// put back, so that a group is never split between two folders. Built on the
// no-replace copy and move of file_ops.h. A group of two or more is kept in
// the group journal (group_journal.h) while it runs, so that a kill part-way is
// repaired by the next run.
#pragma once

#include <string>
#include <vector>

#include "platform/file_ops.h"

namespace picsort::platform {

// Where one member of a group is and where it goes.
struct PathPair {
  std::string source;
  std::string target;
};

// The outcome of a group operation.
struct GroupResult {
  FileResult outcome;      // success, or the first failure
  std::string failedPath;  // the member (its source, or the clashing target) that failed; empty on success
  bool restored = true;    // false when members done before the failure could not all be put back

  explicit operator bool() const { return outcome.ok; }
  bool ok() const { return outcome.ok; }
};

// Looks at every target before anything is written: EEXIST when anything
// stands at one of them (a clash of one member is a clash of the group), EINVAL
// when two members would get the same target.
GroupResult checkGroupTargets(const std::vector<PathPair>& members);

// Copies every member without replacing anything (see copyNoReplace). After a
// failure the copies made so far are removed again.
GroupResult copyGroup(const std::vector<PathPair>& members, bool sync = false);

// Moves every member without replacing anything (see moveNoReplace); a member
// whose target is its source stays as it is. After a failure the members moved
// so far are moved back.
GroupResult moveGroup(const std::vector<PathPair>& members);

// Deletes every path for good, stopping at the first failure; a deletion
// cannot be taken back, so `restored` is false when some were deleted before it.
// `originals` (for an undo of a copy) names the file each path is a copy of:
// a repair after a kill then finishes the removal only of copies that still
// have their original's bytes.
GroupResult removeGroup(const std::vector<std::string>& paths, const std::vector<std::string>& originals = {});

}  // namespace picsort::platform
