// Fault checks of a GoogleTest run in a forked child with its own mounts (see
// fault_support.h): the child's failures fail the test, and a machine that
// does not allow the mounts skips it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/fault_support.h"

// Runs the checks in `...` (a callable) in a child; `privateMounts` gives it its own mount namespace.
#define IN_CHILD(privateMounts, ...)                                                                            \
  do {                                                                                                          \
    const picsort::testing::ChildOutcome outcome =                                                              \
        picsort::testing::runInChild(privateMounts, __VA_ARGS__, [] { return ::testing::Test::HasFailure(); }); \
    if (outcome.skipped) GTEST_SKIP() << outcome.skipReason;                                                    \
    EXPECT_TRUE(outcome.passed) << "the checks in the child failed (see its output above)";                     \
  } while (false)

namespace picsort::testing {

// Mounts inside the child or ends it as skipped.
inline void mountOrSkip(int err, const std::string& what) {
  if (err != 0) skipChild(what + ": " + std::strerror(err));
}

}  // namespace picsort::testing
