#include "settings/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/file_ops.h"

namespace picsort::settings {

namespace {

std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// mkdir -p with user-only permissions for the levels it creates.
int makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  return platform::isDirectory(folder) ? 0 : ENOTDIR;
}

DataFolderChoice madeFolder(const std::string& folder) { return {folder, makeFolders(folder)}; }

// $HOME without its trailing slash; empty when unset or relative.
std::string homeOf(const DataFolderEnvironment& environment) {
  if (!environment.home || !environment.home->starts_with('/')) return std::string();
  return withoutTrailingSlash(*environment.home);
}

// An XDG base folder: the variable when it is absolute (as the XDG base
// directory rules say), else `fallback` under $HOME; empty when neither is known.
std::string baseFolder(const std::optional<std::string>& variable, const DataFolderEnvironment& environment,
                       const char* fallback) {
  if (variable && variable->starts_with('/')) return withoutTrailingSlash(*variable);
  const std::string home = homeOf(environment);
  if (home.empty()) return std::string();
  return (home == "/" ? std::string() : home) + fallback;
}

std::string xdgFolder(const DataFolderEnvironment& environment, DataKind kind) {
  switch (kind) {
    case DataKind::Settings:
      return baseFolder(environment.xdgConfigHome, environment, "/.config");
    case DataKind::Log:
      return baseFolder(environment.xdgStateHome, environment, "/.local/state");
    case DataKind::Temporary:
      return baseFolder(environment.xdgCacheHome, environment, "/.cache");
  }
  return std::string();
}

// XDG_PICTURES_DIR from user-dirs.dirs: "$HOME/…" or an absolute path in
// double quotes; empty when the file or the line is missing or unusable.
std::string configuredPicturesFolder(const DataFolderEnvironment& environment) {
  const std::string config = xdgFolder(environment, DataKind::Settings);
  const std::string home = homeOf(environment);
  if (config.empty()) return std::string();
  std::ifstream dirs(fileIn(config, "user-dirs.dirs"));
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (!line.starts_with(key) || !line.ends_with('"') || line.size() < key.size() + 1) continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.starts_with("$HOME")) {
      if (home.empty()) return std::string();
      value = home + value.substr(5);
    }
    return value.starts_with('/') ? withoutTrailingSlash(value) : std::string();
  }
  return std::string();
}

}  // namespace

std::string folderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return withoutTrailingSlash(path.substr(0, slash + 1));
}

std::string programFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return std::string();
  return folderOfPath(std::string(buffer, static_cast<std::size_t>(n)));
}

DataFolderEnvironment DataFolderEnvironment::current() {
  return {variable("PICSORT_HOME"), variable("XDG_CONFIG_HOME"), variable("HOME"), variable("XDG_STATE_HOME"),
          variable("XDG_CACHE_HOME")};
}

bool isPortableInstall(const std::string& programFolder) {
  if (programFolder.empty()) return false;
  return platform::exists(fileIn(programFolder, "portable")) || platform::exists(settingsPathIn(programFolder));
}

DataFolderChoice chooseDataFolder(const std::string& programFolder, const DataFolderEnvironment& environment,
                                  DataKind kind) {
  if (environment.picsortHome && !environment.picsortHome->empty())
    return madeFolder(withoutTrailingSlash(*environment.picsortHome));
  if (isPortableInstall(programFolder)) return {programFolder};
  const std::string base = xdgFolder(environment, kind);
  if (base.empty()) return {std::string(), ENOENT};
  return madeFolder(fileIn(base, "picsort"));
}

std::string picturesFolder(const DataFolderEnvironment& environment) {
  const std::string configured = configuredPicturesFolder(environment);
  if (platform::isDirectory(configured)) return configured;
  const std::string home = homeOf(environment);
  if (home.empty()) return std::string();
  const std::string pictures = fileIn(home, "Pictures");
  return platform::isDirectory(pictures) ? pictures : home;
}

std::string newSettingsStartFolder(const std::string& programFolder, const DataFolderEnvironment& environment) {
  if ((environment.picsortHome && !environment.picsortHome->empty()) || isPortableInstall(programFolder))
    return programFolder;
  return picturesFolder(environment);
}

std::string settingsPathIn(const std::string& dataFolder) { return fileIn(dataFolder, "設定.ini"); }

std::string fileIn(const std::string& folder, const std::string& name) {
  if (folder.empty()) return std::string();
  return (folder == "/" ? std::string() : folder) + "/" + name;
}

std::string dataFolderFor(DataKind kind) {
  const DataFolderChoice choice = chooseDataFolder(programFolder(), DataFolderEnvironment::current(), kind);
  return choice.errorNumber == 0 ? choice.folder : std::string();
}

ProgramPaths programPaths() {
  ProgramPaths paths;
  paths.programFolder = programFolder();
  const DataFolderEnvironment environment = DataFolderEnvironment::current();
  const DataFolderChoice choice = chooseDataFolder(paths.programFolder, environment);
  paths.dataFolderError = choice.errorNumber;
  if (choice.errorNumber == 0) {
    paths.dataFolder = choice.folder;
    paths.settingsPath = settingsPathIn(choice.folder);
  }
  paths.startFolder = newSettingsStartFolder(paths.programFolder, environment);
  return paths;
}

}  // namespace picsort::settings
