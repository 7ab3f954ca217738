// A group copy, move, undo and rename killed at every step (each system call
// of the operation in turn, by strace), across two file systems, and then the
// repair a next start runs: every group ends whole in one folder with its
// bytes, nothing else is left in the folders, and no journal remains.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fault_support.h"
#include "tests/support/gtest_child.h"
#include "tests/support/temp_dir.h"

namespace picsort::platform {
namespace {

using testing::listFolder;
using testing::mountOrSkip;
using testing::TempDir;
using Names = std::vector<std::string>;

// Each member with bytes of its own; the DNG large enough that a copy takes several reads and writes.
std::map<std::string, std::string> groupBytes(const std::string& base) {
  std::string raw(300 * 1024, '\0');
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>((i * 131 + 7) % 251);
  return {{base + ".JPG", "jpeg of " + base}, {base + ".DNG", raw}, {base + ".xmp", "<xmp/>"}};
}

// The folders of one run: a card and a destination on two file systems, and the journal.
struct Desk {
  std::string root;
  std::string card = root + "/a/card";
  std::string dest = root + "/b/dest";
  std::string journal = root + "/journal";

  void reset() const {
    for (const std::string& folder : {card, dest, journal}) {
      std::system(("rm -rf '" + folder + "'").c_str());
      EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0) << folder;
    }
  }
  void put(const std::string& folder, const std::string& base) const {
    for (const auto& [name, bytes] : groupBytes(base)) {
      std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
  }
  // True when `folder` holds exactly the group "IMG" with its bytes, under the base name `base`.
  static bool holds(const std::string& folder, const std::string& base) {
    Names names;
    for (const auto& [name, content] : groupBytes("IMG")) {
      const std::string renamed = base + name.substr(name.find('.'));
      if (TempDir::read(folder + "/" + renamed) != content) return false;
      names.push_back(renamed);
    }
    std::sort(names.begin(), names.end());
    return listFolder(folder) == names;
  }
  // The members' source and target arguments of the probe.
  std::vector<std::string> pairs(const std::string& from, const std::string& to, const std::string& newBase) const {
    std::vector<std::string> args;
    for (const auto& entry : groupBytes("IMG")) {
      const std::string extension = entry.first.substr(entry.first.find('.'));
      args.push_back(from + "/" + entry.first);
      args.push_back(to + "/" + newBase + extension);
    }
    return args;
  }
};

// One operation: how its folders start, the probe's arguments, and what a whole outcome is.
struct Scenario {
  const char* name;
  std::function<void(const Desk&)> setUp;
  std::function<std::vector<std::string>(const Desk&)> arguments;
  std::function<bool(const Desk&)> whole;
};

std::vector<Scenario> scenarios() {
  const auto oneFolder = [](const Desk& d) {
    return (Desk::holds(d.card, "IMG") && listFolder(d.dest).empty()) ||
           (Desk::holds(d.dest, "IMG") && listFolder(d.card).empty());
  };
  const auto cardWithOrWithoutCopies = [](const Desk& d) {
    return Desk::holds(d.card, "IMG") && (listFolder(d.dest).empty() || Desk::holds(d.dest, "IMG"));
  };
  return {
      {"move", [](const Desk& d) { d.put(d.card, "IMG"); },
       [](const Desk& d) {
         std::vector<std::string> args{"move"};
         for (const std::string& arg : d.pairs(d.card, d.dest, "IMG")) args.push_back(arg);
         return args;
       },
       oneFolder},
      {"copy", [](const Desk& d) { d.put(d.card, "IMG"); },
       [](const Desk& d) {
         std::vector<std::string> args{"copy"};
         for (const std::string& arg : d.pairs(d.card, d.dest, "IMG")) args.push_back(arg);
         return args;
       },
       cardWithOrWithoutCopies},
      {"undo of a move", [](const Desk& d) { d.put(d.dest, "IMG"); },
       [](const Desk& d) {
         return std::vector<std::string>{"undo-move", d.card + "/IMG.JPG", d.dest + "/IMG.JPG", "IMG.DNG/IMG.xmp"};
       },
       oneFolder},
      {"undo of a copy",
       [](const Desk& d) {
         d.put(d.card, "IMG");
         d.put(d.dest, "IMG");
       },
       [](const Desk& d) {
         return std::vector<std::string>{"undo-copy", d.card + "/IMG.JPG", d.dest + "/IMG.JPG", "IMG.DNG/IMG.xmp"};
       },
       cardWithOrWithoutCopies},
      {"rename", [](const Desk& d) { d.put(d.card, "IMG"); },
       [](const Desk& d) {
         std::vector<std::string> args{"move"};
         for (const std::string& arg : d.pairs(d.card, d.card, "NEW")) args.push_back(arg);
         return args;
       },
       [](const Desk& d) {
         return listFolder(d.dest).empty() && (Desk::holds(d.card, "IMG") || Desk::holds(d.card, "NEW"));
       }},
  };
}

std::vector<std::string> probe(const Desk& desk, const std::vector<std::string>& arguments) {
  std::vector<std::string> command{GROUP_OPS_PROBE, "--journal", desk.journal};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// A kill point: the `count`-th call of the system call `name`.
struct KillPoint {
  std::string name;
  int count = 0;
};

// Every system call the operation makes once its journal is being written: the kill points.
std::vector<KillPoint> killPoints(const Desk& desk, const std::vector<std::string>& command) {
  const std::string trace = desk.root + "/trace.txt";
  std::vector<std::string> argv{"strace", "-f", "-qq", "-o", trace, "-E", "ASAN_OPTIONS=detect_leaks=0"};
  argv.insert(argv.end(), command.begin(), command.end());
  EXPECT_EQ(testing::runCommand(argv).exitCode, 0);
  std::istringstream lines(TempDir::read(trace));
  std::map<std::string, int> counts;
  std::vector<KillPoint> points;
  bool started = false;
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t start = line.find_first_not_of("0123456789 ");  // the process id strace -f puts first
    if (start == std::string::npos) continue;
    const std::size_t paren = line.find('(', start);
    if (paren == std::string::npos || line.compare(start, 3, "---") == 0 || line.compare(start, 3, "+++") == 0) {
      continue;
    }
    const std::string name = line.substr(start, paren - start);
    const int count = ++counts[name];
    if (!started && name == "openat" && line.find(".journal") != std::string::npos) started = true;
    if (started) points.push_back({name, count});
  }
  return points;
}

TEST(GroupKill, EveryGroupIsWholeInOneFolderAfterAKillAtAnyStepAndTheNextStart) {
  if (!testing::straceWorks()) GTEST_SKIP() << "strace cannot inject here";
  TempDir dir;
  IN_CHILD(true, [&] {
    for (const char* mount : {"a", "b"}) {
      ASSERT_EQ(::mkdir(dir.file(mount).c_str(), 0755), 0);
      mountOrSkip(testing::mountTmpfs(dir.file(mount), "8m"), "mount tmpfs");
    }
    const Desk desk{dir.path()};
    int runs = 0;
    int kills = 0;
    int repaired = 0;
    std::string summary;
    for (const Scenario& scenario : scenarios()) {
      desk.reset();
      scenario.setUp(desk);
      const std::vector<std::string> command = probe(desk, scenario.arguments(desk));
      const std::vector<KillPoint> points = killPoints(desk, command);
      ASSERT_GT(points.size(), 10U) << scenario.name;
      EXPECT_TRUE(scenario.whole(desk)) << scenario.name << " does not end whole unkilled";
      int scenarioKills = 0;
      for (const KillPoint& point : points) {
        desk.reset();
        scenario.setUp(desk);
        const std::string injection = point.name + ":signal=KILL:when=" + std::to_string(point.count);
        const testing::CommandResult killed = testing::runCommand(testing::underStrace({injection}, command));
        ++runs;
        if (killed.output.empty()) ++scenarioKills;
        const testing::CommandResult repair =
            testing::runCommand({GROUP_OPS_PROBE, "--journal", desk.journal, "repair"});
        EXPECT_EQ(repair.exitCode, 0);
        std::istringstream lines(repair.output);
        std::string line;
        while (std::getline(lines, line)) {
          ++repaired;
          int operation = 0;
          int whole = 0;
          std::istringstream(line) >> operation >> whole;
          EXPECT_EQ(whole, 1) << scenario.name << " killed at " << injection << ": " << line;
        }
        EXPECT_TRUE(scenario.whole(desk)) << scenario.name << " killed at " << injection << ": card "
                                          << ::testing::PrintToString(listFolder(desk.card)) << ", destination "
                                          << ::testing::PrintToString(listFolder(desk.dest));
        for (const std::string& name : listFolder(desk.journal)) {
          EXPECT_EQ(name.find(".journal"), std::string::npos) << scenario.name << " killed at " << injection;
        }
      }
      kills += scenarioKills;
      summary += std::string(" ") + scenario.name + ": " + std::to_string(scenarioKills) + " of " +
                 std::to_string(points.size()) + ";";
    }
    std::printf("group kill runs: %d, killed %d, repairs %d;%s\n", runs, kills, repaired, summary.c_str());
    EXPECT_GT(kills, 200);
  });
}

}  // namespace
}  // namespace picsort::platform
