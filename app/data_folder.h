// Where PICSORT finds itself and keeps its data: the program folder (the
// executable's folder, where plug-ins are looked up) and the data folder
// (settings, copy.log, tmp.bmp and tmp.jpg).
#pragma once

#include <optional>
#include <string>

namespace picsort::app {

// The folder part of a full path, without a trailing slash except for "/".
std::string folderOfPath(const std::string& path);

// The running executable's folder (from /proc/self/exe); empty when unknown.
std::string programFolder();

// The environment variables that choose the data folder (unset: nullopt).
struct DataFolderEnvironment {
  std::optional<std::string> picsortHome;
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> home;
  // The process's own environment.
  static DataFolderEnvironment current();
};

// The chosen data folder, or the errno of the folder that could not be made.
struct DataFolderChoice {
  std::string folder;
  int errorNumber = 0;
};

// PICSORT_HOME when set; else the program folder when it is writable; else
// $XDG_CONFIG_HOME/picsort (default ~/.config/picsort), created when missing.
DataFolderChoice chooseDataFolder(const std::string& programFolder, const DataFolderEnvironment& environment);

// The settings file of a data folder: folder + "/設定.ini"; empty for no folder.
std::string settingsPathIn(const std::string& dataFolder);

// The folders and the settings path of this run.
struct ProgramPaths {
  std::string programFolder;
  std::string dataFolder;
  std::string settingsPath;  // empty when no data folder could be made
  int dataFolderError = 0;   // errno of the data folder that could not be made
};

// Works out the program folder, the data folder (from this process's
// environment) and the settings path.
ProgramPaths programPaths();

}  // namespace picsort::app
