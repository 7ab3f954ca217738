// Slideshow interval, magnification clamp and mode, window geometry, migration.
#include "app/settings_rules.h"

#include <gtest/gtest.h>

#include "app/settings_table.h"

namespace picsort::app {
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
    const SettingsList list = listWith(settings::slideSeconds, c.text);
    EXPECT_EQ(slideIntervalAtStart(list), c.atStart) << '"' << c.text << '"';
    EXPECT_EQ(slideIntervalAfterOptions(list), c.afterOptions) << '"' << c.text << '"';
  }
}

TEST(MagnificationClamp, OutOfRangeLinesBecome100) {
  SettingsList list = SettingsList::defaults("/opt/picsort");
  list.setRaw(settings::standardZoom, "300");
  list.setRaw(settings::zoomPreset1, "24");
  list.setRaw(settings::zoomPreset2, "25");
  list.setRaw(settings::zoomPreset3, "abc");
  list.setRaw(settings::zoomPreset4, "200");
  list.setRaw(settings::jpegQuality, "500");
  EXPECT_TRUE(clampMagnifications(list));
  EXPECT_EQ(list.raw(settings::standardZoom), "100");
  EXPECT_EQ(list.raw(settings::zoomPreset1), "100");
  EXPECT_EQ(list.raw(settings::zoomPreset2), "25");
  EXPECT_EQ(list.raw(settings::zoomPreset3), "100");
  EXPECT_EQ(list.raw(settings::zoomPreset4), "200");
  EXPECT_EQ(list.raw(settings::jpegQuality), "500");
  EXPECT_FALSE(clampMagnifications(list));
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
    SettingsList list = listWith(settings::zoomAutoFit, c.autoFit);
    list.setRaw(settings::zoomUseStandard, c.useStandard);
    EXPECT_EQ(magnificationMode(list), c.views) << c.autoFit << "/" << c.useStandard;
    EXPECT_EQ(optionsMagnificationChoice(list), c.dialog) << c.autoFit << "/" << c.useStandard;
  }
}

TEST(MagnificationMode, WrittenPairReadsBack) {
  for (const MagnificationMode mode : {MagnificationMode::FitLarger, MagnificationMode::FitAlways,
                                       MagnificationMode::Standard, MagnificationMode::KeepCurrent}) {
    SettingsList list = listWith(settings::zoomAutoFit, "x");
    setMagnificationMode(list, mode);
    EXPECT_EQ(magnificationMode(list), mode);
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
  for (const Case& c : {Case{WindowState::Normal, "800", "600", "-10", "20", "0"},
                        Case{WindowState::Maximized, "640", "480", "5", "6", "1"},
                        Case{WindowState::Minimized, "640", "480", "5", "6", "0"}}) {
    SettingsList list = SettingsList::defaults("/opt/picsort");
    list.setRaw(settings::windowWidth, "640");
    list.setRaw(settings::windowHeight, "480");
    list.setRaw(settings::windowTop, "5");
    list.setRaw(settings::windowLeft, "6");
    list.setRaw(settings::windowMaximized, c.state == WindowState::Minimized ? "1" : "0");
    writeWindowGeometry(list, {c.state, 800, 600, -10, 20, 150});
    EXPECT_EQ(list.raw(settings::windowWidth), c.width);
    EXPECT_EQ(list.raw(settings::windowHeight), c.height);
    EXPECT_EQ(list.raw(settings::windowTop), c.top);
    EXPECT_EQ(list.raw(settings::windowLeft), c.left);
    EXPECT_EQ(list.raw(settings::windowMaximized), c.maximized);
    EXPECT_EQ(list.raw(settings::folderPanelWidth), "150");
  }
}

TEST(Migration, FourthProgramGetsCatalogueCaption) {
  SettingsList list = listWith(settings::editorPath4, "/usr/bin/gthumb");
  EXPECT_TRUE(migrateFourthProgram(list));
  EXPECT_EQ(list.text(settings::editorCaption4), "カタログ");
  EXPECT_EQ(list.raw(settings::editorOpensFolders4), "1");
}

TEST(Migration, LeavesLinesAloneOtherwise) {
  SettingsList noProgram = listWith(settings::editorOpensFolders4, "0");
  EXPECT_FALSE(migrateFourthProgram(noProgram));
  EXPECT_EQ(noProgram.raw(settings::editorCaption4), "");
  EXPECT_EQ(noProgram.raw(settings::editorOpensFolders4), "0");

  SettingsList captioned = listWith(settings::editorPath4, "/usr/bin/gimp");
  captioned.setRaw(settings::editorCaption4, "GIMP");
  EXPECT_FALSE(migrateFourthProgram(captioned));
  EXPECT_EQ(captioned.raw(settings::editorCaption4), "GIMP");
  EXPECT_EQ(captioned.raw(settings::editorOpensFolders4), "0");
}

}  // namespace
}  // namespace picsort::app
