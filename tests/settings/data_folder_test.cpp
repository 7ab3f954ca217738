// The program folder and the choice of the data folder.
#include "app/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace picsort::app {
namespace {

using picsort::testing::TempDir;

TEST(DataFolder, FolderOfPathKeepsOnlyTheRootSlash) {
  EXPECT_EQ(folderOfPath("/usr/lib/picsort/picsort"), "/usr/lib/picsort");
  EXPECT_EQ(folderOfPath("/picsort"), "/");
  EXPECT_EQ(folderOfPath("/opt//picsort"), "/opt");
  EXPECT_EQ(folderOfPath("picsort"), "");
}

TEST(DataFolder, ProgramFolderIsTheTestsOwnFolder) {
  const std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/settings_test")) << folder;
}

TEST(DataFolder, PicsortHomeWinsAndIsCreated) {
  TempDir dir;
  const DataFolderChoice choice =
      chooseDataFolder(dir.path(), {dir.file("home/data/"), dir.file("config"), dir.file("user")});
  EXPECT_EQ(choice.errorNumber, 0);
  EXPECT_EQ(choice.folder, dir.file("home/data"));
  EXPECT_TRUE(std::filesystem::is_directory(choice.folder));
}

TEST(DataFolder, WritableProgramFolderIsThePortableDataFolder) {
  TempDir dir;
  const DataFolderChoice choice = chooseDataFolder(dir.path(), {std::string(), dir.file("config"), std::nullopt});
  EXPECT_EQ(choice.folder, dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir.file("config")));
}

TEST(DataFolder, OtherwiseTheUsersConfigFolder) {
  TempDir dir;
  const std::string gone = dir.file("not-there");
  const DataFolderChoice xdg = chooseDataFolder(gone, {std::nullopt, dir.file("config"), dir.file("user")});
  EXPECT_EQ(xdg.errorNumber, 0);
  EXPECT_EQ(xdg.folder, dir.file("config/picsort"));
  EXPECT_TRUE(std::filesystem::is_directory(xdg.folder));
  struct stat st {};
  ASSERT_EQ(stat(xdg.folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << "created for the user only";

  // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
  const DataFolderChoice home = chooseDataFolder(gone, {std::nullopt, "relative", dir.file("user")});
  EXPECT_EQ(home.folder, dir.file("user/.config/picsort"));
  EXPECT_TRUE(std::filesystem::is_directory(home.folder));
}

TEST(DataFolder, ConfigFolderThatCannotBeMadeIsReported) {
  TempDir dir;
  dir.write("file", "x");
  const DataFolderChoice choice = chooseDataFolder(dir.file("gone"), {std::nullopt, dir.file("file"), std::nullopt});
  EXPECT_EQ(choice.errorNumber, ENOTDIR);
}

TEST(DataFolder, SettingsPathIsTheJapaneseFileName) {
  EXPECT_EQ(settingsPathIn("/opt/picsort"), "/opt/picsort/\xE8\xA8\xAD\xE5\xAE\x9A.ini");
  EXPECT_EQ(settingsPathIn("/"), "/設定.ini");
  EXPECT_EQ(settingsPathIn(""), "") << "no data folder never means the root folder";
}

TEST(DataFolder, ProgramPathsFollowTheEnvironment) {
  TempDir dir;
  const char* saved = std::getenv("PICSORT_HOME");
  const std::string restore = saved ? saved : "";
  setenv("PICSORT_HOME", dir.file("data").c_str(), 1);
  const ProgramPaths paths = programPaths();
  saved ? setenv("PICSORT_HOME", restore.c_str(), 1) : unsetenv("PICSORT_HOME");
  EXPECT_EQ(paths.programFolder, programFolder());
  EXPECT_EQ(paths.dataFolder, dir.file("data"));
  EXPECT_EQ(paths.settingsPath, dir.file("data/設定.ini"));
  EXPECT_EQ(paths.dataFolderError, 0);
}

}  // namespace
}  // namespace picsort::app
