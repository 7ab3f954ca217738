// Runs one import's copy and finish: import_sync_probe <target folder/> <source>...
// Prints the number copied, each log line, an empty line, then "<errno> <path>" for each
// copy that failed, so a test can run it with faults injected by strace.
#include <cstdio>
#include <string>
#include <vector>

#include "import/import_copy.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  picsort::import::ImportCopy copy;
  copy.reset(std::vector<std::string>(argv + 2, argv + argc), argv[1]);
  while (!copy.allTried()) copy.copyNext();
  copy.finish(false);
  std::printf("%zu\n", copy.copiedCount());
  for (const std::string& line : copy.logLines()) std::printf("%s\n", line.c_str());
  std::printf("\n");
  for (const picsort::import::SkippedFile& skipped : copy.notCopied()) {
    std::printf("%d %s\n", skipped.error, skipped.path.c_str());
  }
  return 0;
}
