#include "app/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace picsort::app {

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
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

DataFolderChoice madeFolder(const std::string& folder) { return {folder, makeFolders(folder)}; }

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
  return {variable("PICSORT_HOME"), variable("XDG_CONFIG_HOME"), variable("HOME")};
}

DataFolderChoice chooseDataFolder(const std::string& programFolder, const DataFolderEnvironment& environment) {
  if (environment.picsortHome && !environment.picsortHome->empty())
    return madeFolder(withoutTrailingSlash(*environment.picsortHome));
  if (!programFolder.empty() && ::access(programFolder.c_str(), W_OK | X_OK) == 0) return {programFolder};
  // Only an absolute XDG_CONFIG_HOME counts, as the XDG base directory rules say.
  std::string config;
  if (environment.xdgConfigHome && environment.xdgConfigHome->starts_with('/')) {
    config = withoutTrailingSlash(*environment.xdgConfigHome);
  } else if (environment.home && environment.home->starts_with('/')) {
    config = withoutTrailingSlash(*environment.home) + "/.config";
  } else {
    return {std::string(), ENOENT};
  }
  return madeFolder((config == "/" ? "" : config) + "/picsort");
}

std::string settingsPathIn(const std::string& dataFolder) {
  if (dataFolder.empty()) return std::string();
  return (dataFolder == "/" ? std::string() : dataFolder) + "/設定.ini";
}

ProgramPaths programPaths() {
  ProgramPaths paths;
  paths.programFolder = programFolder();
  const DataFolderChoice choice = chooseDataFolder(paths.programFolder, DataFolderEnvironment::current());
  paths.dataFolderError = choice.errorNumber;
  if (choice.errorNumber == 0) {
    paths.dataFolder = choice.folder;
    paths.settingsPath = settingsPathIn(choice.folder);
  }
  return paths;
}

}  // namespace picsort::app
