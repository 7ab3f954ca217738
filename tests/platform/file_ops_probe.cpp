// Runs one file operation and prints "<ok> <errno> <reason>", so that tests can
// run it under strace's fault injection.
#include <cstdio>
#include <cstring>

#include "platform/file_ops.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "copy") != 0 && std::strcmp(argv[1], "move") != 0)) {
    std::fprintf(stderr, "usage: %s copy|move SOURCE TARGET\n", argv[0]);
    return 2;
  }
  using picsort::platform::FileResult;
  const bool move = std::strcmp(argv[1], "move") == 0;
  const FileResult result =
      move ? picsort::platform::moveNoReplace(argv[2], argv[3]) : picsort::platform::copyNoReplace(argv[2], argv[3]);
  std::printf("%d %d %s\n", result.ok ? 1 : 0, result.error, result.reason.c_str());
  return 0;
}
