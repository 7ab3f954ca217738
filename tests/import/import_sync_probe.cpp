// Runs one import's copy and finish:
// import_sync_probe [--backup <folder/>] <target folder/> <source>...
// Prints the number copied, each log line, an empty line, then "<errno> <path>" for each
// copy that failed, so a test can run it with faults injected by strace.
#include <cstdio>
#include <string>
#include <vector>

#include "import/import_copy.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string backup;
  if (args.size() >= 2 && args[0] == "--backup") {
    backup = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return 2;
  picsort::import::ImportCopy copy;
  copy.reset({std::vector<std::string>(args.begin() + 1, args.end()), {}}, {args[0], backup, {}});
  while (!copy.allTried()) copy.copyNext();
  copy.finish(false);
  std::printf("%zu\n", copy.copiedCount());
  for (const std::string& line : copy.logLines()) std::printf("%s\n", line.c_str());
  std::printf("\n");
  for (const picsort::import::SkippedFile& skipped : copy.notCopied()) {
    std::printf("%d %s%s\n", skipped.error, skipped.target.empty() ? "" : "backup ", skipped.path.c_str());
  }
  return 0;
}
