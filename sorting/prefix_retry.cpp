#include "sorting/prefix_retry.h"

#include <cerrno>

#include "listing/name_rules.h"

namespace picsort::sorting {

RetryOutcome prefixRetry(const TargetOperation& operation, const std::string& folder, std::string& name,
                         const std::string& prefix) {
  RetryOutcome outcome;
  for (int attempt = 1;; ++attempt) {
    outcome.attempts = attempt;
    outcome.last = operation(folder + name);
    if (outcome.last.ok || outcome.last.error != EEXIST || attempt == kRetryAttempts) return outcome;
    name = prefix + name;
  }
}

}  // namespace picsort::sorting
