// The installed plug-in and help folders, found from the program folder.
#include "settings/install_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace picsort::app {
namespace {

using picsort::testing::TempDir;

// An installed tree under a temporary prefix, laid out as the build installs it.
struct Prefix {
  TempDir dir;
  std::string bin = dir.file(PICSORT_TEST_BINDIR);
  std::string plugins = dir.file(PICSORT_TEST_PLUGIN_FOLDER);
  std::string data = dir.file(PICSORT_TEST_DATA_FOLDER);
  Prefix() {
    for (const std::string& folder : {bin, plugins, data}) std::filesystem::create_directories(folder);
  }
};

TEST(InstallLayout, InstalledFoldersSitUnderTheProgramsPrefix) {
  Prefix prefix;
  EXPECT_EQ(settings::installedPluginFolder(prefix.bin), prefix.plugins);
  EXPECT_EQ(settings::installedDataFolder(prefix.bin), prefix.data);
  EXPECT_EQ(settings::installedPluginFolder(""), "") << "an unknown program folder names no folder";
}

TEST(InstallLayout, PluginsOfTheProgramFolderFirstThenTheInstalledOnes) {
  Prefix prefix;
  prefix.dir.write(std::string(PICSORT_TEST_PLUGIN_FOLDER) + "/ifinstalled.spi", "not a module");
  const auto installed = settings::loadPlugins(prefix.bin);
  ASSERT_EQ(installed->modules().size(), 1u);
  EXPECT_EQ(installed->modules()[0].path, prefix.plugins + "/ifinstalled.spi");

  // A portable program folder that holds plug-ins keeps to its own.
  prefix.dir.write(std::string(PICSORT_TEST_BINDIR) + "/IFBESIDE.SPI", "not a module either");
  const auto beside = settings::loadPlugins(prefix.bin);
  ASSERT_EQ(beside->modules().size(), 1u);
  EXPECT_EQ(beside->modules()[0].path, prefix.bin + "/IFBESIDE.SPI");
}

TEST(InstallLayout, HelpFileBesideTheProgramElseTheInstalledOne) {
  Prefix prefix;
  EXPECT_EQ(settings::helpFilePath(prefix.bin), prefix.data + "/使い方.html") << "named even when missing";
  prefix.dir.write(std::string(PICSORT_TEST_BINDIR) + "/使い方.html", "<html></html>");
  EXPECT_EQ(settings::helpFilePath(prefix.bin), prefix.bin + "/使い方.html");
  // A help in another language that is nowhere gives way to the Japanese one; once there, it is taken.
  EXPECT_EQ(settings::helpFilePath(prefix.bin, "help-en.html"), prefix.bin + "/使い方.html");
  prefix.dir.write(std::string(PICSORT_TEST_DATA_FOLDER) + "/help-en.html", "<html lang=\"en\"></html>");
  EXPECT_EQ(settings::helpFilePath(prefix.bin, "help-en.html"), prefix.data + "/help-en.html");
}

}  // namespace
}  // namespace picsort::app
