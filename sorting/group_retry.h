// The prefix retry of a picture with its companions: a clash of any member
// gives the whole group the "コピー_" prefix, so the members keep one base name.
#pragma once

#include <string>
#include <vector>

#include "listing/name_rules.h"
#include "platform/group_file_ops.h"
#include "sorting/prefix_retry.h"

namespace picsort::sorting {

// The outcome of a group copy or move with the prefix retry.
struct GroupRetryOutcome {
  RetryOutcome retry;          // attempts and the last attempt's result
  platform::GroupResult last;  // the last attempt in full: which member failed, whether the others went back
  bool ok() const { return retry.ok(); }
};

// Copies or moves `source` and its `companions` into `folder` (ending with
// "/"), the picture as `name` and each companion under that name's base with
// its own extension; a clash puts `prefix` in front. `name` ends as the picture's final name.
GroupRetryOutcome copyOrMoveGroup(bool move, const std::string& source, const std::vector<std::string>& companions,
                                  const std::string& folder, std::string& name,
                                  const std::string& prefix = listing::kCopyPrefix);

// True when anything stands at one of the group's targets for the picture's
// new path `target`: the file-name dialog is due.
bool groupNameTaken(const std::string& source, const std::vector<std::string>& companions, const std::string& target);

}  // namespace picsort::sorting
