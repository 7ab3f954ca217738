// Where PICSORT finds itself and keeps its data: the program folder (the
// executable's folder) and the data folders. A portable install keeps
// everything in the program folder; otherwise the XDG base folders hold the
// settings, copy.log and the temporary pictures (tmp.bmp, tmp.jpg).
#pragma once

#include <optional>
#include <string>

namespace picsort::settings {

// The folder part of a full path, without a trailing slash except for "/".
std::string folderOfPath(const std::string& path);

// The running executable's folder (from /proc/self/exe); empty when unknown.
std::string programFolder();

// The environment variables that choose the data folders (unset: nullopt).
struct DataFolderEnvironment {
  std::optional<std::string> picsortHome;
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> home;
  std::optional<std::string> xdgStateHome;
  std::optional<std::string> xdgCacheHome;
  // The process's own environment.
  static DataFolderEnvironment current();
};

// What is kept, each in its own XDG folder outside a portable install.
enum class DataKind {
  Settings,   // 設定.ini and picsort.ini: $XDG_CONFIG_HOME/picsort
  Log,        // copy.log: $XDG_STATE_HOME/picsort
  Temporary,  // tmp.bmp, tmp.jpg: $XDG_CACHE_HOME/picsort
};

// True when `programFolder` holds a file "portable" or a 設定.ini.
bool isPortableInstall(const std::string& programFolder);

// The chosen data folder, or the errno of the folder that could not be made.
struct DataFolderChoice {
  std::string folder;
  int errorNumber = 0;
};

// The folder for `kind`: PICSORT_HOME when set; else the program folder of a
// portable install; else the XDG folder of that kind (an unset or relative
// variable means its default under $HOME). A folder PICSORT_HOME or XDG
// names is created (user-only) when missing.
DataFolderChoice chooseDataFolder(const std::string& programFolder, const DataFolderEnvironment& environment,
                                  DataKind kind = DataKind::Settings);

// The user's pictures folder: XDG_PICTURES_DIR of user-dirs.dirs when that
// folder exists, else ~/Pictures when it exists, else $HOME; empty without a home.
std::string picturesFolder(const DataFolderEnvironment& environment);

// The start folder a new settings file gets: the program folder in a portable
// install or under PICSORT_HOME, else the user's pictures folder.
std::string newSettingsStartFolder(const std::string& programFolder, const DataFolderEnvironment& environment);

// The settings file of a data folder: folder + "/設定.ini"; empty for no folder.
std::string settingsPathIn(const std::string& dataFolder);

// `name` inside `folder`; empty for no folder (never a file in the root by accident).
std::string fileIn(const std::string& folder, const std::string& name);

// This process's folder for `kind` (chooseDataFolder with the program folder
// and the environment), created when missing; empty when it cannot be made.
// copy.log goes to fileIn(dataFolderFor(DataKind::Log), "copy.log").
std::string dataFolderFor(DataKind kind);

// The folders and the settings path of this run.
struct ProgramPaths {
  std::string programFolder;
  std::string dataFolder;    // the settings folder
  std::string settingsPath;  // empty when no data folder could be made
  int dataFolderError = 0;   // errno of the data folder that could not be made
  std::string startFolder;   // the start folder of a new settings file
};

// Works out the program folder, the settings folder (from this process's
// environment), the settings path and a new file's start folder.
ProgramPaths programPaths();

}  // namespace picsort::settings
