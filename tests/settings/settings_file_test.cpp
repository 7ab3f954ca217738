// 設定.ini on disk: the default file, padding, migration, byte-exact round
// trips and saves that fail without harming the old file.
#include "settings/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "settings/settings_table.h"
#include "tests/support/temp_dir.h"

namespace picsort::settings {
namespace {

using picsort::testing::TempDir;

std::string crlfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(SettingsFile, MissingFileBecomesTheDefaultFile) {
  TempDir dir;
  settings::SettingsFile file(dir.file("設定.ini"));
  const SettingsLoad load = file.loadAtStart("/opt/写真/picsort");
  ASSERT_TRUE(load.result.ok());
  EXPECT_TRUE(load.createdDefaultFile);

  // Written out by hand: line 4 is the program folder (CP932), the rest the defaults.
  std::vector<std::string> expected = {"", "0", "0", "1", "/opt/\x8E\xCA\x90\x5E/picsort"};
  expected.insert(expected.end(), 12, "");  // 5..16
  for (const char* line : {"0", "", "", "",  "",    "",    "", "", "3", "100", "25", "50",  "100", "200",
                           "1", "", "", "0", "723", "557", "", "", "0", "",    "",   "139", "0",   ""})
    expected.push_back(line);                                                                           // 17..44
  expected.insert(expected.end(), 24, "");                                                              // 45..68
  for (const char* line : {"", "0", "0", "0", "0", "0", "80", "0", "0", ""}) expected.push_back(line);  // 69..78
  ASSERT_EQ(expected.size(), 79u);
  EXPECT_EQ(TempDir::read(dir.file("設定.ini")), crlfLines(expected));
  EXPECT_EQ(load.list.toFileBytes(), crlfLines(expected));
  EXPECT_EQ(load.list.text(settings::line::startFolder), "/opt/写真/picsort");
}

TEST(SettingsFile, ShortFileIsPaddedInMemoryAndSavedWhole) {
  TempDir dir;
  std::vector<std::string> ten = {"", "1", "0", "1", "/pics", "旅行", "/pics/travel", "", "", ""};
  ten[5] = "\x97\xB7\x8D\x73";
  const std::string original = crlfLines(ten);
  const std::string path = dir.write("設定.ini", original);
  settings::SettingsFile file(path);
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  ASSERT_TRUE(load.result.ok());
  EXPECT_FALSE(load.createdDefaultFile);
  ASSERT_EQ(load.list.size(), 79u);
  EXPECT_EQ(load.list.text(settings::line::destCaption1), "旅行");
  EXPECT_EQ(load.list.raw(settings::line::windowWidth), "");
  EXPECT_EQ(TempDir::read(path), original) << "padding is not saved by the load";

  ASSERT_TRUE(file.save(load.list).ok());
  std::vector<std::string> padded = ten;
  padded.resize(79);
  EXPECT_EQ(TempDir::read(path), crlfLines(padded));
}

TEST(SettingsFile, EmptyFileIsPadded) {
  TempDir dir;
  settings::SettingsFile file(dir.write("設定.ini", ""));
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  ASSERT_TRUE(load.result.ok());
  EXPECT_EQ(load.list.size(), 79u);
  EXPECT_EQ(load.list.integer(settings::line::windowHeight), 557);
}

TEST(SettingsFile, LinesBeyondTheTableSurviveASave) {
  TempDir dir;
  std::vector<std::string> lines(85, "x");
  for (int i = 79; i < 85; ++i) lines[i] = "extra " + std::to_string(i) + " \x83\x65\x83\x58\x83\x67";
  const std::string path = dir.write("設定.ini", crlfLines(lines));
  settings::SettingsFile file(path);
  settings::SettingsLoad load = file.loadAtStart("/opt/picsort");
  ASSERT_EQ(load.list.size(), 85u);
  load.list.setText(settings::line::viewerPath, "/usr/bin/eog");
  ASSERT_TRUE(file.save(load.list).ok());
  lines[0] = "/usr/bin/eog";
  EXPECT_EQ(TempDir::read(path), crlfLines(lines));
}

TEST(SettingsFile, ShiftJisFileRoundTripsByteForByte) {
  TempDir dir;
  // Japanese captions and paths in CP932, a 0x5C trail byte ("表"), half-width
  // katakana, an NEC special character and one byte that is not CP932 at all.
  std::vector<std::string> lines(79);
  lines[4] = "/home/\x91\xBE\x98\x59/\x8E\xCA\x90\x5E";
  lines[5] = "\x95\x5C\x8E\xA6\x97\x70";
  lines[6] = "/mnt/\xB6\xD2\xD7";
  lines[18] = "\x87\x40\x87\x41 \x83\x4A\x83\x81\x83\x89";
  lines[32] = "broken \x81";
  lines[69] = "\x83\x4A\x83\x5E\x83\x8D\x83\x4F";
  const std::string original = crlfLines(lines);
  const std::string path = dir.write("設定.ini", original);
  settings::SettingsFile file(path);
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  ASSERT_TRUE(load.result.ok());
  EXPECT_EQ(load.list.text(5), "表示用");
  EXPECT_EQ(load.list.text(6), "/mnt/ｶﾒﾗ");
  EXPECT_EQ(load.list.text(18), "①② カメラ");
  ASSERT_TRUE(file.save(load.list).ok());
  EXPECT_EQ(TempDir::read(path), original);
}

TEST(SettingsFile, MigrationReachesTheFileAtTheNextSave) {
  TempDir dir;
  std::vector<std::string> lines(79);
  lines[settings::line::editorPath4] = "/usr/bin/gthumb";
  const std::string original = crlfLines(lines);
  const std::string path = dir.write("設定.ini", original);
  settings::SettingsFile file(path);
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  EXPECT_TRUE(load.migrated);
  EXPECT_EQ(TempDir::read(path), original);
  ASSERT_TRUE(file.save(load.list).ok());
  lines[settings::line::editorCaption4] = "\x83\x4A\x83\x5E\x83\x8D\x83\x4F";  // カタログ
  lines[settings::line::editorOpensFolders4] = "1";
  EXPECT_EQ(TempDir::read(path), crlfLines(lines));
}

TEST(SettingsFile, SaveOntoAFolderFailsAndLeavesItAlone) {
  TempDir dir;
  const std::string path = dir.file("設定.ini");
  std::filesystem::create_directory(path);
  dir.write("設定.ini/inside.txt", "keep");
  settings::SettingsFile file(path);
  const SettingsList list = SettingsList::defaults("/opt/picsort");
  const SettingsList before = list;
  const SettingsResult result = file.save(list);
  EXPECT_EQ(result.failure, SettingsFailure::NotSaved);
  EXPECT_NE(result.errorNumber, 0);
  EXPECT_EQ(list, before);
  EXPECT_EQ(TempDir::read(path + "/inside.txt"), "keep");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"設定.ini"}) << "no temporary file left behind";
}

TEST(SettingsFile, SaveIntoAVanishedFolderFails) {
  TempDir dir;
  const std::string folder = dir.file("data");
  std::filesystem::create_directory(folder);
  settings::SettingsFile file(folder + "/設定.ini");
  settings::SettingsLoad load = file.loadAtStart("/opt/picsort");
  ASSERT_TRUE(load.result.ok());
  std::filesystem::remove_all(folder);
  load.list.setText(settings::line::destCaption1, "風景");
  const SettingsList before = load.list;
  const SettingsResult result = file.save(load.list);
  EXPECT_EQ(result.failure, SettingsFailure::NotSaved);
  EXPECT_EQ(result.errorNumber, ENOENT);
  EXPECT_EQ(load.list, before);
}

TEST(SettingsFile, WriteFailureKeepsTheOldFile) {
  TempDir dir;
  const std::string original = crlfLines(std::vector<std::string>(79, "old"));
  const std::string path = dir.write("設定.ini", original);
  settings::SettingsList bigger = SettingsList::fromFileBytes(original);
  bigger.setRaw(0, std::string(64 * 1024, 'n'));
  // A file size limit makes the write fail part way (EFBIG); a child process
  // keeps the limit away from the test runner.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const SettingsResult result = SettingsFile(path).save(bigger);
    _exit(result.failure == SettingsFailure::NotSaved && result.errorNumber == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "save reported EFBIG";
  EXPECT_EQ(TempDir::read(path), original);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"設定.ini"}) << "no temporary file left behind";
}

TEST(SettingsFile, SaveKeepsTheFilePermissions) {
  TempDir dir;
  const std::string path = dir.write("設定.ini", "a\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  settings::SettingsFile file(path);
  ASSERT_TRUE(file.save(settings::SettingsList::defaults("/opt/picsort")).ok());
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(SettingsFile, UnreadablePathIsReportedAndNeverOverwritten) {
  TempDir dir;
  const std::string path = dir.file("設定.ini");
  std::filesystem::create_directory(path);
  settings::SettingsFile file(path);
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  EXPECT_EQ(load.result.failure, SettingsFailure::Unreadable);
  EXPECT_EQ(load.result.errorNumber, EISDIR);
  EXPECT_FALSE(load.createdDefaultFile);
  EXPECT_EQ(load.list, SettingsList::defaults("/opt/picsort"));
  EXPECT_TRUE(std::filesystem::is_directory(path));

  // Even once the folder is gone, this run does not replace what it could not read.
  std::filesystem::remove(path);
  const SettingsResult saved = file.save(load.list);
  EXPECT_EQ(saved.failure, SettingsFailure::KeptUnreadable);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Everything after a NUL would be lost at the first save: the original is kept
// whole beside it, and the load says so once.
TEST(SettingsFile, NulInTheFileKeepsTheOriginalBeforeAnySave) {
  TempDir dir;
  std::string original = crlfLines(std::vector<std::string>(79, "line"));
  original[30] = '\0';
  original += std::string(4000, 'x');
  const std::string path = dir.write("設定.ini", original);
  settings::SettingsFile file(path);
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  EXPECT_EQ(load.result.failure, SettingsFailure::CutAtNul);
  EXPECT_EQ(load.keptCopy, path + ".bak");
  EXPECT_EQ(load.list.raw(0), "line");
  EXPECT_EQ(TempDir::read(path + ".bak"), original);

  ASSERT_TRUE(file.save(load.list).ok());
  EXPECT_EQ(TempDir::read(path + ".bak"), original);
  EXPECT_EQ(TempDir::read(path).find('\0'), std::string::npos);

  // The next start reads the saved file: nothing to report, no second copy.
  const SettingsLoad again = SettingsFile(path).loadAtStart("/opt/picsort");
  EXPECT_TRUE(again.result.ok());
  EXPECT_EQ(entriesOf(dir.path()).size(), 2u);
}

TEST(SettingsFile, NulWithABackupAlreadyThereTakesTheNextName) {
  TempDir dir;
  const std::string original = std::string("a\r\n\0b\r\n", 7);
  const std::string path = dir.write("設定.ini", original);
  dir.write("設定.ini.bak", "older backup");
  const SettingsLoad load = SettingsFile(path).loadAtStart("/opt/picsort");
  EXPECT_EQ(load.result.failure, SettingsFailure::CutAtNul);
  EXPECT_EQ(load.keptCopy, path + ".bak2");
  EXPECT_EQ(TempDir::read(path + ".bak"), "older backup");
  EXPECT_EQ(TempDir::read(path + ".bak2"), original);
}

// With every backup name taken the original cannot be kept, so no save may replace it.
TEST(SettingsFile, NulWithoutAPlaceForTheCopyIsNeverOverwritten) {
  TempDir dir;
  const std::string original = std::string("a\r\n\0b\r\n", 7);
  const std::string path = dir.write("設定.ini", original);
  dir.write("設定.ini.bak", "taken");
  for (int i = 2; i <= 9; ++i) dir.write("設定.ini.bak" + std::to_string(i), "taken");
  settings::SettingsFile file(path);
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  EXPECT_EQ(load.result.failure, SettingsFailure::CutAtNulNotKept);
  EXPECT_EQ(load.result.errorNumber, EEXIST);
  EXPECT_EQ(file.save(load.list).failure, SettingsFailure::KeptUnreadable);
  EXPECT_EQ(TempDir::read(path), original);
}

TEST(SettingsFile, DefaultFileThatCannotBeWrittenStillGivesDefaults) {
  TempDir dir;
  settings::SettingsFile file(dir.file("missing/設定.ini"));
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  EXPECT_EQ(load.result.failure, SettingsFailure::DefaultNotSaved);
  EXPECT_EQ(load.result.errorNumber, ENOENT);
  EXPECT_EQ(load.list, SettingsList::defaults("/opt/picsort"));
}

TEST(SettingsFile, NoDataFolderMeansDefaultsAndNoWrites) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  settings::SettingsFile file("");
  const SettingsLoad load = file.loadAtStart("/opt/picsort");
  const SettingsResult saved = file.save(load.list);
  std::filesystem::current_path(before);
  EXPECT_EQ(load.result.failure, SettingsFailure::Unreadable);
  EXPECT_EQ(load.list, SettingsList::defaults("/opt/picsort"));
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(entriesOf(dir.path()).empty());
}

}  // namespace
}  // namespace picsort::settings
