// Where an installed PICSORT keeps its plug-ins and its help file, found from
// the program folder: in the build tree and in a portable install everything
// sits beside the executable; an installed program (bin/picsort) finds them
// in lib/picsort and share/picsort under the same prefix.
#pragma once

#include <memory>
#include <string>

#include "plugins/plugin_host.h"

namespace picsort::settings {

// The installed plug-in folder for a program in `programFolder` (prefix/lib/picsort).
std::string installedPluginFolder(const std::string& programFolder);

// The installed data folder for a program in `programFolder` (prefix/share/picsort).
std::string installedDataFolder(const std::string& programFolder);

// The plug-ins of the program folder; when it holds no *.spi at all, those of
// the installed plug-in folder.
std::unique_ptr<plugins::PluginHost> loadPlugins(const std::string& programFolder);

// The help file's name (the Japanese help).
inline constexpr const char* kHelpFileName = "使い方.html";

// The help file `name` beside the executable when it is there, else the
// installed one; a `name` other than kHelpFileName found in neither place
// gives the Japanese help's path. The Japanese help is named even when missing,
// so that a failure message names where it belongs.
std::string helpFilePath(const std::string& programFolder, const std::string& name = kHelpFileName);

}  // namespace picsort::settings
