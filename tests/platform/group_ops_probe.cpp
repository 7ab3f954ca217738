// Runs one group copy or move and prints "<ok> <errno> <restored> <failed path>",
// so that tests can run it under strace's fault injection.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/group_file_ops.h"

int main(int argc, char** argv) {
  const bool known = argc >= 4 && (std::strcmp(argv[1], "copy") == 0 || std::strcmp(argv[1], "move") == 0);
  if (!known || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s copy|move SOURCE TARGET [SOURCE TARGET]...\n", argv[0]);
    return 2;
  }
  std::vector<picsort::platform::PathPair> members;
  for (int i = 2; i + 1 < argc; i += 2) members.push_back({argv[i], argv[i + 1]});
  const bool move = std::strcmp(argv[1], "move") == 0;
  const picsort::platform::GroupResult result =
      move ? picsort::platform::moveGroup(members) : picsort::platform::copyGroup(members);
  std::printf("%d %d %d %s\n", result.ok() ? 1 : 0, result.outcome.error, result.restored ? 1 : 0,
              result.failedPath.c_str());
  return 0;
}
