// Helpers for fault tests that root cannot bypass: a forked child with its own
// mount namespace (so no mount outlives the test), small mounts inside it,
// running a helper program, and listing a folder with its hidden files.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace picsort::testing {

// How a child run ended.
struct ChildOutcome {
  bool skipped = false;
  std::string skipReason;  // why the child could not run its checks
  bool passed = false;     // the child's checks all held
};

// Runs `body` in a forked child; `privateMounts` first gives the child its own
// mount namespace with private propagation. `failed` tells afterwards, inside
// the child, whether any check of `body` failed.
ChildOutcome runInChild(bool privateMounts, const std::function<void()>& body, const std::function<bool()>& failed);

// Ends a child run as skipped with `reason`.
[[noreturn]] void skipChild(const std::string& reason);

// Mounts a tmpfs of `size` (mount's size= text) on `where`; 0 or the errno.
int mountTmpfs(const std::string& where, const std::string& size);
// Makes `from` visible read-only at `where`; 0 or the errno.
int bindReadOnly(const std::string& from, const std::string& where);

// The result of a helper program.
struct CommandResult {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // its standard output
};

// Runs `argv` and waits for it; `whileRunning` is called once it has started.
CommandResult runCommand(const std::vector<std::string>& argv, const std::function<void()>& whileRunning = {});

// `command` run under strace with each of `injections` (strace's inject= text)
// and LeakSanitizer off, which cannot work under a tracer.
std::vector<std::string> underStrace(const std::vector<std::string>& injections,
                                     const std::vector<std::string>& command);

// True when strace can trace and inject faults here.
bool straceWorks();

// Names in `folder`, hidden ones included, sorted.
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace picsort::testing
