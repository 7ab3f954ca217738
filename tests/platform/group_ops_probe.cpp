// Runs one group operation and prints "<ok> <errno> <restored> <failed path>",
// so that tests can run it under strace's fault injection and kill it part-way:
//   group_ops_probe [--journal FOLDER] copy|move SOURCE TARGET [SOURCE TARGET]...
//   group_ops_probe [--journal FOLDER] undo-copy|undo-move SOURCE TARGET COMPANIONS (names joined by "/")
// and repairs what a killed one left, as a start does, printing one line
// "<operation> <whole> <changed> <folder>" for each repair:
//   group_ops_probe --journal FOLDER repair
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/group_file_ops.h"
#include "platform/group_journal.h"
#include "sorting/group_undo.h"

namespace {

namespace pp = picsort::platform;

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--journal FOLDER] copy|move SOURCE TARGET [SOURCE TARGET]...\n"
               "       %s [--journal FOLDER] undo-copy|undo-move SOURCE TARGET COMPANIONS\n"
               "       %s --journal FOLDER repair\n",
               program, program, program);
  return 2;
}

int repair() {
  pp::removeLeftoversOfLastRun();
  for (const pp::GroupRepair& each : pp::repairGroupJournals()) {
    std::printf("%d %d %d %s\n", static_cast<int>(each.operation), each.whole ? 1 : 0, each.changed ? 1 : 0,
                each.folder.c_str());
  }
  return 0;
}

void print(const pp::GroupResult& result) {
  std::printf("%d %d %d %s\n", result.ok() ? 1 : 0, result.outcome.error, result.restored ? 1 : 0,
              result.failedPath.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--journal") {
    pp::setGroupJournalFolder(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() == 1 && args[0] == "repair") return repair();
  if (args.size() == 4 && (args[0] == "undo-copy" || args[0] == "undo-move")) {
    // The companions' names joined by "/".
    picsort::session::FileTransfer transfer{args[1], args[2], {}};
    for (std::size_t start = 0; start < args[3].size();) {
      const std::size_t end = std::min(args[3].find('/', start), args[3].size());
      transfer.companions.push_back(args[3].substr(start, end - start));
      start = end + 1;
    }
    const picsort::session::UndoRecord record =
        args[0] == "undo-move" ? picsort::session::UndoRecord(picsort::session::MoveRecord{transfer})
                               : picsort::session::UndoRecord(picsort::session::CopyRecord{transfer});
    print(picsort::sorting::undoRecord(record).files);
    return 0;
  }
  const bool known = args.size() >= 3 && (args[0] == "copy" || args[0] == "move");
  if (!known || args.size() % 2 != 1) return usage(argv[0]);
  std::vector<pp::PathPair> members;
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) members.push_back({args[i], args[i + 1]});
  print(args[0] == "move" ? pp::moveGroup(members) : pp::copyGroup(members));
  return 0;
}
