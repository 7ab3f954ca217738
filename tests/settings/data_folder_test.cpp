// The program folder, the portable install and the choice of the data folders.
#include "settings/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace picsort::settings {
namespace {

using picsort::testing::TempDir;

TEST(DataFolder, FolderOfPathKeepsOnlyTheRootSlash) {
  EXPECT_EQ(settings::folderOfPath("/usr/lib/picsort/picsort"), "/usr/lib/picsort");
  EXPECT_EQ(settings::folderOfPath("/picsort"), "/");
  EXPECT_EQ(settings::folderOfPath("/opt//picsort"), "/opt");
  EXPECT_EQ(settings::folderOfPath("picsort"), "");
}

TEST(DataFolder, ProgramFolderIsTheTestsOwnFolder) {
  const std::string folder = settings::programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/settings_test")) << folder;
}

// A program folder, and a home with its own XDG folders, in one temporary folder.
struct Sandbox {
  TempDir dir;
  std::string program = dir.file("program");
  Sandbox() { std::filesystem::create_directories(program); }
  DataFolderEnvironment xdg() const {
    return {std::nullopt, dir.file("config"), dir.file("user"), dir.file("state"), dir.file("cache")};
  }
  DataFolderEnvironment homeOnly() const {
    return {std::nullopt, std::nullopt, dir.file("user"), std::nullopt, std::nullopt};
  }
};

TEST(DataFolder, EachKindHasItsXdgFolderCreatedForTheUserOnly) {
  struct Case {
    DataKind kind;
    const char* xdg;
    const char* underHome;
  };
  for (const Case& c : {Case{settings::DataKind::Settings, "config/picsort", "user/.config/picsort"},
                        Case{settings::DataKind::Log, "state/picsort", "user/.local/state/picsort"},
                        Case{settings::DataKind::Temporary, "cache/picsort", "user/.cache/picsort"}}) {
    Sandbox box;
    const DataFolderChoice xdg = chooseDataFolder(box.program, box.xdg(), c.kind);
    EXPECT_EQ(xdg.errorNumber, 0);
    EXPECT_EQ(xdg.folder, box.dir.file(c.xdg));
    struct stat st {};
    ASSERT_EQ(stat(xdg.folder.c_str(), &st), 0) << c.xdg;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "created for the user only";

    // Unset or relative variables fall back to the defaults under $HOME.
    EXPECT_EQ(settings::chooseDataFolder(box.program, box.homeOnly(), c.kind).folder, box.dir.file(c.underHome));
    settings::DataFolderEnvironment relative = box.homeOnly();
    relative.xdgConfigHome = relative.xdgStateHome = relative.xdgCacheHome = "relative";
    EXPECT_EQ(settings::chooseDataFolder(box.program, relative, c.kind).folder, box.dir.file(c.underHome));
  }
}

TEST(DataFolder, AWritableProgramFolderIsNotPortableByItself) {
  Sandbox box;
  EXPECT_FALSE(settings::isPortableInstall(box.program));
  EXPECT_EQ(settings::chooseDataFolder(box.program, box.xdg()).folder, box.dir.file("config/picsort"));
  EXPECT_FALSE(std::filesystem::exists(box.program + "/設定.ini"));
}

TEST(DataFolder, PortableMarkerOrExistingSettingsKeepEverythingInTheProgramFolder) {
  for (const char* marker : {"portable", "設定.ini"}) {
    Sandbox box;
    box.dir.write(std::string("program/") + marker, "");
    EXPECT_TRUE(settings::isPortableInstall(box.program)) << marker;
    for (settings::DataKind kind : {DataKind::Settings, DataKind::Log, DataKind::Temporary}) {
      const DataFolderChoice choice = chooseDataFolder(box.program, box.xdg(), kind);
      EXPECT_EQ(choice.folder, box.program) << marker;
      EXPECT_EQ(choice.errorNumber, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(box.dir.file("config"))) << "no XDG folder made for a portable install";
    EXPECT_EQ(settings::newSettingsStartFolder(box.program, box.xdg()), box.program);
  }
}

TEST(DataFolder, PicsortHomeWinsForEveryKindAndIsCreated) {
  Sandbox box;
  box.dir.write("program/portable", "");
  settings::DataFolderEnvironment environment = box.xdg();
  environment.picsortHome = box.dir.file("home/data/");
  for (settings::DataKind kind : {DataKind::Settings, DataKind::Log, DataKind::Temporary}) {
    const DataFolderChoice choice = chooseDataFolder(box.program, environment, kind);
    EXPECT_EQ(choice.errorNumber, 0);
    EXPECT_EQ(choice.folder, box.dir.file("home/data"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(box.dir.file("home/data")));
}

TEST(DataFolder, FolderThatCannotBeMadeIsReported) {
  Sandbox box;
  box.dir.write("file", "x");
  settings::DataFolderEnvironment environment = box.xdg();
  environment.xdgStateHome = box.dir.file("file");
  EXPECT_EQ(settings::chooseDataFolder(box.program, environment, DataKind::Log).errorNumber, ENOTDIR);
  EXPECT_EQ(settings::chooseDataFolder(box.program, {}, DataKind::Settings).errorNumber, ENOENT) << "no home, no XDG";
}

TEST(DataFolder, PicturesFolderFromUserDirsThenPicturesThenHome) {
  Sandbox box;
  const DataFolderEnvironment environment = box.xdg();
  std::filesystem::create_directories(box.dir.file("user"));
  EXPECT_EQ(settings::picturesFolder(environment), box.dir.file("user")) << "no Pictures folder: the home";
  std::filesystem::create_directories(box.dir.file("user/Pictures"));
  EXPECT_EQ(settings::picturesFolder(environment), box.dir.file("user/Pictures"));

  std::filesystem::create_directories(box.dir.file("user/写真"));
  box.dir.write(
      "config/user-dirs.dirs",
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/写真\"\n");
  EXPECT_EQ(settings::picturesFolder(environment), box.dir.file("user/写真"));
  EXPECT_EQ(settings::newSettingsStartFolder(box.program, environment), box.dir.file("user/写真"));

  const std::string absolute = box.dir.file("elsewhere");
  std::filesystem::create_directories(absolute);
  box.dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + absolute + "/\"\n");
  EXPECT_EQ(settings::picturesFolder(environment), absolute);

  box.dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/gone\"\n");
  EXPECT_EQ(settings::picturesFolder(environment), box.dir.file("user/Pictures"))
      << "a configured folder that is missing";
  box.dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"relative\"\nXDG_PICTURES_DIR=\"\n");
  EXPECT_EQ(settings::picturesFolder(environment), box.dir.file("user/Pictures"));
  EXPECT_EQ(settings::picturesFolder({}), "");
}

TEST(DataFolder, FilesInAFolder) {
  EXPECT_EQ(settings::settingsPathIn("/opt/picsort"), "/opt/picsort/\xE8\xA8\xAD\xE5\xAE\x9A.ini");
  EXPECT_EQ(settings::settingsPathIn("/"), "/設定.ini");
  EXPECT_EQ(settings::settingsPathIn(""), "") << "no data folder never means the root folder";
  EXPECT_EQ(settings::fileIn("/var/cache/picsort", "tmp.bmp"), "/var/cache/picsort/tmp.bmp");
  EXPECT_EQ(settings::fileIn("", "copy.log"), "");
}

// Sets one environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    const char* saved = std::getenv(name);
    if (saved) saved_ = saved;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DataFolder, ProgramPathsFollowTheEnvironment) {
  TempDir dir;
  settings::ProgramPaths paths;
  {
    const ScopedVariable home("PICSORT_HOME", dir.file("data"));
    paths = settings::programPaths();
    EXPECT_EQ(settings::dataFolderFor(DataKind::Log), dir.file("data"));
  }
  EXPECT_EQ(paths.programFolder, settings::programFolder());
  EXPECT_EQ(paths.dataFolder, dir.file("data"));
  EXPECT_EQ(paths.settingsPath, dir.file("data/設定.ini"));
  EXPECT_EQ(paths.dataFolderError, 0);
  EXPECT_EQ(paths.startFolder, settings::programFolder());

  dir.write("blocker", "x");
  const ScopedVariable blocked("PICSORT_HOME", dir.file("blocker/data"));
  EXPECT_EQ(settings::dataFolderFor(DataKind::Temporary), "") << "a folder that cannot be made";
}

}  // namespace
}  // namespace picsort::settings
