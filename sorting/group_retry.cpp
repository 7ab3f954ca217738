#include "sorting/group_retry.h"

#include <cerrno>

#include "listing/companions.h"

namespace picsort::sorting {

GroupRetryOutcome copyOrMoveGroup(bool move, const std::string& source, const std::vector<std::string>& companions,
                                  const std::string& folder, std::string& name, const std::string& prefix) {
  GroupRetryOutcome outcome;
  outcome.retry = prefixRetry(
      [&](const std::string& target) {
        const std::vector<platform::PathPair> members = listing::groupMembers(source, target, companions);
        outcome.last = move ? platform::moveGroup(members) : platform::copyGroup(members);
        return outcome.last.outcome;
      },
      folder, name, prefix);
  return outcome;
}

bool groupNameTaken(const std::string& source, const std::vector<std::string>& companions, const std::string& target) {
  return platform::checkGroupTargets(listing::groupMembers(source, target, companions)).outcome.error == EEXIST;
}

}  // namespace picsort::sorting
