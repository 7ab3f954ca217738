// The rules that turn settings lines into behaviour: the slideshow interval,
// the magnification clamp and mode, the window geometry written at close and
// the migration of older files.
#pragma once

#include "settings/settings_list.h"

namespace picsort::settings {

// Slideshow interval in milliseconds at start: empty 3000; x >= 0.5 gives
// x * 1000 truncated; below 0.5 the timer's initial 1000. Text that is not a
// number counts as empty.
int slideIntervalAtStart(const SettingsList& list);
// Slideshow interval after the options save: x >= 0.5 gives x * 1000
// truncated; anything else (not a number, empty) 3000.
int slideIntervalAfterOptions(const SettingsList& list);

// Puts "100" into each magnification line (26 to 30) whose integer value
// (fallback 0) lies outside 25..200. Returns true when a line changed.
bool clampMagnifications(SettingsList& list);

// How a newly shown picture is sized (lines 31 and 3).
enum class MagnificationMode {
  FitLarger,    // 31 "1", 3 "1": fitted when larger than the view, else 100 %
  FitAlways,    // 31 "1", 3 "0": always fitted
  Standard,     // 31 "0", 3 "1": at the standard magnification of line 26
  KeepCurrent,  // 31 "0", 3 "0": at the magnification on the track bar
  None,         // any other pair: the magnification is left untouched
};

// The mode as the picture views test the two lines.
MagnificationMode magnificationMode(const SettingsList& list);
// The radio button the options dialog picks on showing (never None).
MagnificationMode optionsMagnificationChoice(const SettingsList& list);
// Writes the pair of lines for `mode` (None writes nothing).
void setMagnificationMode(SettingsList& list, MagnificationMode mode);

// The main window's state at close.
enum class WindowState { Normal, Maximized, Minimized };

// The main window's geometry at close.
struct WindowGeometry {
  WindowState state = WindowState::Normal;
  int width = 0;
  int height = 0;
  int top = 0;
  int left = 0;
  int folderPanelWidth = 0;
};

// Writes lines 35 to 39 by the window state and line 42 always.
void writeWindowGeometry(SettingsList& list, const WindowGeometry& geometry);

// A fourth program from an older file (line 24 set, line 69 empty) becomes a
// button captioned "カタログ" that opens folders. Returns true when applied.
bool migrateFourthProgram(SettingsList& list);

}  // namespace picsort::settings
