// Slideshow interval, magnification clamp and mode, window geometry, migration.
#include "settings/settings_rules.h"

#include <gtest/gtest.h>

#include "settings/settings_table.h"

namespace picsort::settings {
namespace {

SettingsList listWith(int line, const std::string& raw) {
  SettingsList list = SettingsList::defaults("/opt/picsort");
  list.setRaw(line, raw);
  return list;
}

TEST(SlideInterval, AtStartAndAfterOptions) {
  struct Case {
    const char* text;
    int atStart;
    int afterOptions;
  };
  for (const Case& c : {Case{"2.5", 2500, 2500}, Case{"3", 3000, 3000}, Case{"0.5", 500, 500}, Case{"0.2", 1000, 3000},
                        Case{"0", 1000, 3000}, Case{"-4", 1000, 3000}, Case{"", 3000, 3000}, Case{"abc", 3000, 3000},
                        Case{"1.0009", 1000, 1000}, Case{"1e12", INT_MAX, INT_MAX}}) {
    const SettingsList list = listWith(settings::line::slideSeconds, c.text);
    EXPECT_EQ(settings::slideIntervalAtStart(list), c.atStart) << '"' << c.text << '"';
    EXPECT_EQ(settings::slideIntervalAfterOptions(list), c.afterOptions) << '"' << c.text << '"';
  }
}

TEST(MagnificationClamp, OutOfRangeLinesBecome100) {
  settings::SettingsList list = SettingsList::defaults("/opt/picsort");
  list.setRaw(settings::line::standardZoom, "300");
  list.setRaw(settings::line::zoomPreset1, "24");
  list.setRaw(settings::line::zoomPreset2, "25");
  list.setRaw(settings::line::zoomPreset3, "abc");
  list.setRaw(settings::line::zoomPreset4, "200");
  list.setRaw(settings::line::jpegQuality, "500");
  EXPECT_TRUE(settings::clampMagnifications(list));
  EXPECT_EQ(list.raw(settings::line::standardZoom), "100");
  EXPECT_EQ(list.raw(settings::line::zoomPreset1), "100");
  EXPECT_EQ(list.raw(settings::line::zoomPreset2), "25");
  EXPECT_EQ(list.raw(settings::line::zoomPreset3), "100");
  EXPECT_EQ(list.raw(settings::line::zoomPreset4), "200");
  EXPECT_EQ(list.raw(settings::line::jpegQuality), "500");
  EXPECT_FALSE(settings::clampMagnifications(list));
}

TEST(MagnificationMode, PairsOfLines31And3) {
  struct Case {
    const char* autoFit;
    const char* useStandard;
    MagnificationMode views;
    MagnificationMode dialog;
  };
  using M = MagnificationMode;
  for (const Case& c : {Case{"1", "1", M::FitLarger, M::FitLarger}, Case{"1", "0", M::FitAlways, M::FitAlways},
                        Case{"0", "1", M::Standard, M::Standard}, Case{"0", "0", M::KeepCurrent, M::KeepCurrent},
                        Case{"1", "", M::FitAlways, M::FitAlways}, Case{"", "1", M::Standard, M::Standard},
                        Case{"", "", M::None, M::KeepCurrent}, Case{"0", "x", M::None, M::KeepCurrent},
                        Case{"2", "0", M::None, M::KeepCurrent}}) {
    SettingsList list = listWith(settings::line::zoomAutoFit, c.autoFit);
    list.setRaw(settings::line::zoomUseStandard, c.useStandard);
    EXPECT_EQ(magnificationMode(list), c.views) << c.autoFit << "/" << c.useStandard;
    EXPECT_EQ(optionsMagnificationChoice(list), c.dialog) << c.autoFit << "/" << c.useStandard;
  }
}

TEST(MagnificationMode, WrittenPairReadsBack) {
  for (const MagnificationMode mode : {MagnificationMode::FitLarger, MagnificationMode::FitAlways,
                                       MagnificationMode::Standard, MagnificationMode::KeepCurrent}) {
    settings::SettingsList list = listWith(settings::line::zoomAutoFit, "x");
    settings::setMagnificationMode(list, mode);
    EXPECT_EQ(settings::magnificationMode(list), mode);
  }
}

TEST(WindowGeometry, WrittenByWindowState) {
  struct Case {
    WindowState state;
    const char* width;
    const char* height;
    const char* top;
    const char* left;
    const char* maximized;
  };
  for (const Case& c : {Case{settings::WindowState::Normal, "800", "600", "-10", "20", "0"},
                        Case{settings::WindowState::Maximized, "640", "480", "5", "6", "1"},
                        Case{settings::WindowState::Minimized, "640", "480", "5", "6", "0"}}) {
    settings::SettingsList list = SettingsList::defaults("/opt/picsort");
    list.setRaw(settings::line::windowWidth, "640");
    list.setRaw(settings::line::windowHeight, "480");
    list.setRaw(settings::line::windowTop, "5");
    list.setRaw(settings::line::windowLeft, "6");
    list.setRaw(settings::line::windowMaximized, c.state == WindowState::Minimized ? "1" : "0");
    settings::writeWindowGeometry(list, {c.state, 800, 600, -10, 20, 150});
    EXPECT_EQ(list.raw(settings::line::windowWidth), c.width);
    EXPECT_EQ(list.raw(settings::line::windowHeight), c.height);
    EXPECT_EQ(list.raw(settings::line::windowTop), c.top);
    EXPECT_EQ(list.raw(settings::line::windowLeft), c.left);
    EXPECT_EQ(list.raw(settings::line::windowMaximized), c.maximized);
    EXPECT_EQ(list.raw(settings::line::folderPanelWidth), "150");
  }
}

TEST(Migration, FourthProgramGetsCatalogueCaption) {
  settings::SettingsList list = listWith(settings::line::editorPath4, "/usr/bin/gthumb");
  EXPECT_TRUE(settings::migrateFourthProgram(list));
  EXPECT_EQ(list.text(settings::line::editorCaption4), "カタログ");
  EXPECT_EQ(list.raw(settings::line::editorOpensFolders4), "1");
}

TEST(Migration, LeavesLinesAloneOtherwise) {
  settings::SettingsList noProgram = listWith(settings::line::editorOpensFolders4, "0");
  EXPECT_FALSE(settings::migrateFourthProgram(noProgram));
  EXPECT_EQ(noProgram.raw(settings::line::editorCaption4), "");
  EXPECT_EQ(noProgram.raw(settings::line::editorOpensFolders4), "0");

  settings::SettingsList captioned = listWith(settings::line::editorPath4, "/usr/bin/gimp");
  captioned.setRaw(settings::line::editorCaption4, "GIMP");
  EXPECT_FALSE(settings::migrateFourthProgram(captioned));
  EXPECT_EQ(captioned.raw(settings::line::editorCaption4), "GIMP");
  EXPECT_EQ(captioned.raw(settings::line::editorOpensFolders4), "0");
}

}  // namespace
}  // namespace picsort::settings
