#include "settings/install_layout.h"

#include <filesystem>

#include "platform/file_ops.h"
#include "settings/data_folder.h"

namespace picsort::settings {

namespace {

// `relative` (a path from the installed bin folder, set by the build) applied
// to `programFolder`, with ".." folded away.
std::string fromProgramFolder(const std::string& programFolder, const char* relative) {
  if (programFolder.empty()) return std::string();
  std::string folder = (std::filesystem::path(programFolder) / relative).lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string installedPluginFolder(const std::string& programFolder) {
  return fromProgramFolder(programFolder, PICSORT_BIN_TO_PLUGIN_FOLDER);
}

std::string installedDataFolder(const std::string& programFolder) {
  return fromProgramFolder(programFolder, PICSORT_BIN_TO_DATA_FOLDER);
}

std::unique_ptr<plugins::PluginHost> loadPlugins(const std::string& programFolder) {
  auto host = std::make_unique<plugins::PluginHost>(programFolder);
  const std::string installed = installedPluginFolder(programFolder);
  if (host->modules().empty() && !installed.empty() && installed != programFolder)
    host = std::make_unique<plugins::PluginHost>(installed);
  return host;
}

std::string helpFilePath(const std::string& programFolder, const std::string& name) {
  const std::string beside = fileIn(programFolder, name);
  if (!beside.empty() && platform::isFile(beside)) return beside;
  const std::string installed = fileIn(installedDataFolder(programFolder), name);
  // A help in another language that is nowhere gives way to the Japanese one.
  if (name != kHelpFileName && !platform::isFile(installed)) return helpFilePath(programFolder, kHelpFileName);
  return installed;
}

}  // namespace picsort::settings
