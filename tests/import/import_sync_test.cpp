// The import syncs its copies and reads them back before it reports: a copy
// whose sync fails (the file's or the target folder's) or whose bytes on the
// disk differ from the source is removed and reported as not copied.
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

// Imports `sources` into `target` and `backup` in the probe program, with the
// shim that flips a byte of the `nth` write into `damagedFolder`.
Outcome importDamaged(const std::string& damagedFolder, int nth, const std::string& target, const std::string& backup,
                      const std::vector<std::string>& sources) {
  std::vector<std::string> command{"env",
                                   std::string("LD_PRELOAD=") + CORRUPT_WRITE_SHIM,
                                   "PICSORT_CORRUPT_FOLDER=" + damagedFolder,
                                   "PICSORT_CORRUPT_WRITE=" + std::to_string(nth),
                                   "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
                                   IMPORT_SYNC_PROBE,
                                   "--backup",
                                   backup,
                                   target};
  command.insert(command.end(), sources.begin(), sources.end());
  const testing::CommandResult run = testing::runCommand(command);
  Outcome outcome;
  outcome.exitCode = run.exitCode;
  std::istringstream lines(run.output);
  std::string line;
  if (std::getline(lines, line)) outcome.copied = std::stoul(line);
  while (std::getline(lines, line) && !line.empty()) outcome.log.push_back(line);
  while (std::getline(lines, line)) outcome.failed.push_back(line);
  return outcome;
}

TEST(ImportVerify, ACopyDamagedOnTheWayIsFoundRemovedAndNamedPerTarget) {
  struct Case {
    const char* name;
    bool damageBackup;
  };
  for (const Case c : {Case{"the target folder's copy", false}, Case{"the backup's copy", true}}) {
    SCOPED_TRACE(c.name);
    testing::TempDir card;
    testing::TempDir target;
    testing::TempDir backup;
    const Names names{"IMG_0001.JPG", "IMG_0002.JPG", "MVI_0003.MOV"};
    std::vector<std::string> sources;
    for (const std::string& name : names) sources.push_back(card.write(name, std::string(5000, 'x') + name));
    // One write per small file: the second write into the folder is the second file's.
    const std::string damaged = c.damageBackup ? backup.path() : target.path();
    const Outcome outcome = importDamaged(damaged, 2, target.path() + "/", backup.path() + "/", sources);
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.log.at(1), fileLine(sources[1], c.damageBackup));
    EXPECT_EQ(outcome.copied, c.damageBackup ? 3u : 2u);
    EXPECT_EQ(outcome.failed, std::vector<std::string>{std::string(c.damageBackup ? "0 backup " : "0 ") + sources[1]});
    const Names kept{names[0], names[2]};
    EXPECT_EQ(testing::listFolder(target.path()), c.damageBackup ? names : kept);
    EXPECT_EQ(testing::listFolder(backup.path()), c.damageBackup ? kept : names);
    // The card is never touched, and what stays is the source's bytes.
    EXPECT_EQ(testing::TempDir::read(sources[1]), std::string(5000, 'x') + names[1]);
    EXPECT_EQ(testing::TempDir::read(target.path() + "/" + names[2]), std::string(5000, 'x') + names[2]);
    EXPECT_EQ(testing::TempDir::read(backup.path() + "/" + names[0]), std::string(5000, 'x') + names[0]);
  }
}

}  // namespace
}  // namespace picsort::import
