// What an external-program line starts: paths, names on PATH and .desktop
// launchers with their Exec lines, and lines that cannot be run.
#include "platform/program_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace picsort::platform {
namespace {

using Arguments = std::vector<std::string>;

const std::string kPicture = "/pics/My \"best\" 写真.jpg";

// A private PATH and data folders with one editor and one terminal in them.
class ProgramLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ASSERT_EQ(::mkdir(dir_.file("bin").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir_.file("applications").c_str(), 0755), 0);
    editor_ = executable("bin/fake-editor");
    terminal_ = executable("bin/x-terminal-emulator");
    ::setenv("PATH", ("relative:" + dir_.file("bin") + ":/nonexistent").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", "/nonexistent", 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  std::string executable(const std::string& name) {
    const std::string path = dir_.write(name, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  std::string launcher(const std::string& body, const std::string& name = "applications/editor.desktop") {
    return dir_.write(name, "# a comment\n[Desktop Entry]\n" + body + "\n[Desktop Action New]\nExec=other %f\n");
  }

  testing::TempDir dir_;
  std::string editor_;
  std::string terminal_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ProgramLaunchTest, BareNameIsLookedUpOnPath) {
  const ProgramLaunch launch = resolveProgramLine("fake-editor", kPicture);
  ASSERT_TRUE(launch.ok) << launch.reason;
  EXPECT_EQ(launch.program, editor_);
  EXPECT_EQ(launch.arguments, Arguments{kPicture});
}

TEST_F(ProgramLaunchTest, ExecutablePathRunsWithThePicture) {
  const ProgramLaunch launch = resolveProgramLine(editor_, kPicture);
  ASSERT_TRUE(launch.ok) << launch.reason;
  EXPECT_EQ(launch.program, editor_);
  EXPECT_EQ(launch.arguments, Arguments{kPicture});
}

TEST_F(ProgramLaunchTest, LinesThatCannotBeRunNameTheFile) {
  const std::string plain = dir_.write("notes.txt", "text");
  const std::string folder = dir_.file("bin");
  struct Case {
    std::string line;
    int error;
  };
  for (const Case& c : {Case{"gimp-not-installed", ENOENT}, Case{plain, EACCES}, Case{folder, EACCES},
                        Case{dir_.file("missing"), ENOENT}, Case{"", ENOENT}, Case{"missing.desktop", ENOENT},
                        Case{dir_.file("missing.desktop"), ENOENT}}) {
    const ProgramLaunch launch = resolveProgramLine(c.line, kPicture);
    EXPECT_FALSE(launch.ok) << c.line;
    EXPECT_EQ(launch.error, c.error) << c.line;
    if (!c.line.empty()) {
      EXPECT_NE(launch.reason.find(c.line), std::string::npos) << launch.reason;
    }
  }
}

struct ExecCase {
  const char* name;
  std::string entry;
  std::string program;  // "editor", "terminal"
  Arguments arguments;
};

class LauncherExec : public ProgramLaunchTest, public ::testing::WithParamInterface<ExecCase> {};

TEST_P(LauncherExec, BecomesAnArgumentList) {
  const ExecCase& c = GetParam();
  const std::string path = launcher(c.entry);
  for (const std::string& line : {path, std::string("editor.desktop")}) {
    const ProgramLaunch launch = resolveProgramLine(line, kPicture);
    ASSERT_TRUE(launch.ok) << launch.reason;
    EXPECT_EQ(launch.program, c.program == "terminal" ? terminal_ : editor_);
    Arguments expected;
    for (const std::string& argument : c.arguments) {
      expected.push_back(argument == "PICTURE" ? kPicture : argument == "LAUNCHER" ? path : argument);
    }
    EXPECT_EQ(launch.arguments, expected) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LauncherExec,
    ::testing::Values(
        ExecCase{"file_list_code", "Type=Application\nExec=fake-editor --new %F", "editor", {"--new", "PICTURE"}},
        ExecCase{"url_code", "Type=Application\nExec=fake-editor %u", "editor", {"PICTURE"}},
        ExecCase{"no_file_code", "Type=Application\nExec=fake-editor", "editor", {"PICTURE"}},
        ExecCase{"quoted_words",
                 "Type=Application\nExec=\"fake-editor\" \"--title=a \\\\\"b\\\\\" %f\" %f",
                 "editor",
                 {"--title=a \"b\" %f", "PICTURE"}},
        ExecCase{"escaped_space", "Type=Application\nExec=fake-editor\\s-x %f", "editor", {"-x", "PICTURE"}},
        ExecCase{"other_codes",
                 "Type=Application\nName=Editor\nIcon=editor-icon\nExec=fake-editor %i %c %k 100%% %d --file=%f",
                 "editor",
                 {"--icon", "editor-icon", "Editor", "LAUNCHER", "100%", "--file=" + kPicture}},
        ExecCase{"icon_code_without_icon", "Type=Application\nExec=fake-editor %i %f", "editor", {"PICTURE"}},
        ExecCase{
            "try_exec_present", "Type=Application\nTryExec=fake-editor\nExec=fake-editor %f", "editor", {"PICTURE"}},
        ExecCase{"terminal",
                 "Type=Application\nTerminal=true\nExec=fake-editor %f",
                 "terminal",
                 {"-e", "fake-editor", "PICTURE"}},
        ExecCase{
            "spaces_around_equals_and_crlf", "Type = Application\r\nExec = fake-editor %f\r", "editor", {"PICTURE"}}),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramLaunchTest, LaunchersThatCannotBeRunNameTheLauncher) {
  struct Case {
    std::string entry;
    int error;
    std::string named;
  };
  for (const Case& c :
       {Case{"Type=Link\nURL=https://example.org", ENOEXEC, ""}, Case{"Type=Application", ENOEXEC, ""},
        Case{"Type=Application\nTryExec=gimp-not-installed\nExec=fake-editor %f", ENOENT, "gimp-not-installed"},
        Case{"Type=Application\nExec=gimp-not-installed %f", ENOENT, "gimp-not-installed"},
        Case{"Type=Application\nExec=fake-editor \"%f", ENOEXEC, ""},
        Case{"Type=Application\nExec=fake-editor %x", ENOEXEC, ""},
        Case{"Type=Application\nExec=fake-editor 100%", ENOEXEC, ""}}) {
    const std::string path = launcher(c.entry);
    const ProgramLaunch launch = resolveProgramLine(path, kPicture);
    EXPECT_FALSE(launch.ok) << c.entry;
    EXPECT_EQ(launch.error, c.error) << c.entry;
    EXPECT_NE(launch.reason.find(path), std::string::npos) << launch.reason;
    EXPECT_NE(launch.reason.find(c.named), std::string::npos) << launch.reason;
  }
}

// Keys outside [Desktop Entry] (an action's Exec) are not the launcher's.
TEST_F(ProgramLaunchTest, OnlyTheDesktopEntryGroupCounts) {
  const std::string path = dir_.write("applications/actions.desktop",
                                      "[Desktop Action New]\nExec=other %f\n[Desktop Entry]\nType=Application\n"
                                      "Exec=fake-editor --entry %f\n");
  const ProgramLaunch launch = resolveProgramLine(path, kPicture);
  ASSERT_TRUE(launch.ok) << launch.reason;
  EXPECT_EQ(launch.arguments, (Arguments{"--entry", kPicture}));
}

}  // namespace
}  // namespace picsort::platform
