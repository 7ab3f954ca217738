// The import syncs its copies before it reports: a copy whose sync fails (the
// file's or the target folder's) is removed and reported as not copied.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_log.h"
#include "tests/support/fault_support.h"
#include "tests/support/temp_dir.h"

namespace picsort::import {
namespace {

using Names = std::vector<std::string>;

struct Outcome {
  int exitCode = -1;
  std::size_t copied = 0;
  std::vector<std::string> log;
  std::vector<std::string> failed;  // "<errno> <path>"
};

// Imports `sources` into `target` in the probe program with the strace `injections`;
// the log holds the file lines, then the end line.
Outcome importTraced(const std::vector<std::string>& injections, const std::string& target,
                     const std::vector<std::string>& sources) {
  std::vector<std::string> command{IMPORT_SYNC_PROBE, target};
  command.insert(command.end(), sources.begin(), sources.end());
  const testing::CommandResult run = testing::runCommand(testing::underStrace(injections, command));
  Outcome outcome;
  outcome.exitCode = run.exitCode;
  std::istringstream lines(run.output);
  std::string line;
  if (std::getline(lines, line)) outcome.copied = std::stoul(line);
  while (std::getline(lines, line) && !line.empty()) outcome.log.push_back(line);
  while (std::getline(lines, line)) outcome.failed.push_back(line);
  return outcome;
}

TEST(ImportSync, CopiesThatFailToSyncAreRemovedAndReportedAsNotCopied) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot inject faults here";
  const std::string eio = std::to_string(EIO);
  struct Case {
    const char* name;
    std::vector<std::string> injections;
    std::vector<bool> kept;  // which of the three copies stay
  };
  // The probe's only fsyncs are the import's: the three files in order, then the folder.
  const Case cases[] = {
      {"every sync succeeds", {}, {true, true, true}},
      {"the second file's sync fails", {"fsync:error=EIO:when=2"}, {true, false, true}},
      {"the target folder's sync fails", {"fsync:error=EIO:when=4"}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir card;
    testing::TempDir target;
    const Names names{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"};
    std::vector<std::string> sources;
    for (const std::string& name : names) sources.push_back(card.write(name, "picture " + name));

    const Outcome outcome = importTraced(c.injections, target.path() + "/", sources);
    ASSERT_EQ(outcome.exitCode, 0);
    Names stays;
    std::vector<std::string> failed;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(outcome.log.at(i), fileLine(sources[i], c.kept[i]));
      if (c.kept[i]) {
        stays.push_back(names[i]);
        ++copied;
      } else {
        failed.push_back(eio + " " + sources[i]);
      }
    }
    EXPECT_EQ(outcome.copied, copied);
    EXPECT_EQ(outcome.failed, failed);
    EXPECT_EQ(testing::listFolder(target.path()), stays);
  }
}

}  // namespace
}  // namespace picsort::import
