// The prefix retry of copies and moves into a folder: up to eleven attempts,
// "コピー_" put in front of the name after each one that met a name clash.
#pragma once

#include <functional>
#include <string>

#include "listing/name_rules.h"
#include "platform/file_ops.h"

namespace picsort::sorting {

// Attempts before the retry gives up (so at most ten prefixes).
inline constexpr int kRetryAttempts = 11;

// One attempt: copies or moves the file to the full target path given.
using TargetOperation = std::function<platform::FileResult(const std::string& target)>;

// The outcome of a retry.
struct RetryOutcome {
  platform::FileResult last;  // the result of the last attempt; its errno says why it stopped
  int attempts = 0;
  bool ok() const { return last.ok; }
};

// Runs `operation` on `folder` (ending with "/") + `name`; after a name clash
// (EEXIST) the name gets `prefix` and the next attempt follows, up to
// kRetryAttempts in all. Any other failure stops at once, since another name
// would not help. `name` ends as the name of the last attempt (the final name
// on success).
RetryOutcome prefixRetry(const TargetOperation& operation, const std::string& folder, std::string& name,
                         const std::string& prefix = listing::kCopyPrefix);

}  // namespace picsort::sorting
