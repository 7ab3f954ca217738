// The settings table: index, name, value form, default and integer fallback
// of every line of 設定.ini. The loader, the default file, the options dialog
// and the tests all read this one table.
#pragma once

#include <array>
#include <string_view>

namespace picsort::settings {

// How a line's text is read.
enum class ValueForm {
  Path,     // a full folder or program path; empty: not set
  Text,     // free text (a button caption)
  Flag,     // "1" is on, anything else off
  Integer,  // decimal text, read with the row's fallback
  Number,   // decimal text that may have a fraction
};

// X(index, name, form, default, integer fallback). A default of nullptr
// stands for the program folder, known only at run time.
#define PICSORT_SETTINGS_TABLE(X)              \
  X(0, viewerPath, Path, "", 0)                \
  X(1, jpegPixelFormat, Integer, "0", 0)       \
  X(2, jpegPerformance, Integer, "0", 0)       \
  X(3, zoomUseStandard, Flag, "1", 0)          \
  X(4, startFolder, Path, nullptr, 0)          \
  X(5, destCaption1, Text, "", 0)              \
  X(6, destPath1, Path, "", 0)                 \
  X(7, destCaption2, Text, "", 0)              \
  X(8, destPath2, Path, "", 0)                 \
  X(9, destCaption3, Text, "", 0)              \
  X(10, destPath3, Path, "", 0)                \
  X(11, destCaption4, Text, "", 0)             \
  X(12, destPath4, Path, "", 0)                \
  X(13, destCaption5, Text, "", 0)             \
  X(14, destPath5, Path, "", 0)                \
  X(15, destCaption6, Text, "", 0)             \
  X(16, destPath6, Path, "", 0)                \
  X(17, moveAfterSort, Flag, "0", 0)           \
  X(18, editorCaption1, Text, "", 0)           \
  X(19, editorPath1, Path, "", 0)              \
  X(20, editorCaption2, Text, "", 0)           \
  X(21, editorPath2, Path, "", 0)              \
  X(22, editorCaption3, Text, "", 0)           \
  X(23, editorPath3, Path, "", 0)              \
  X(24, editorPath4, Path, "", 0)              \
  X(25, slideSeconds, Number, "3", 0)          \
  X(26, standardZoom, Integer, "100", 100)     \
  X(27, zoomPreset1, Integer, "25", 100)       \
  X(28, zoomPreset2, Integer, "50", 100)       \
  X(29, zoomPreset3, Integer, "100", 100)      \
  X(30, zoomPreset4, Integer, "200", 100)      \
  X(31, zoomAutoFit, Flag, "1", 0)             \
  X(32, destCaption7, Text, "", 0)             \
  X(33, destPath7, Path, "", 0)                \
  X(34, restoreWindowSize, Flag, "0", 0)       \
  X(35, windowWidth, Integer, "723", 723)      \
  X(36, windowHeight, Integer, "557", 557)     \
  X(37, windowTop, Integer, "", 0)             \
  X(38, windowLeft, Integer, "", 0)            \
  X(39, windowMaximized, Flag, "0", 0)         \
  X(40, importSourceFolder, Path, "", 0)       \
  X(41, importNewFolderPlace, Path, "", 0)     \
  X(42, folderPanelWidth, Integer, "139", 139) \
  X(43, importShowResult, Flag, "0", 0)        \
  X(44, importDestFolder, Path, "", 0)         \
  X(45, destCaption8, Text, "", 0)             \
  X(46, destPath8, Path, "", 0)                \
  X(47, destCaption9, Text, "", 0)             \
  X(48, destPath9, Path, "", 0)                \
  X(49, destCaption10, Text, "", 0)            \
  X(50, destPath10, Path, "", 0)               \
  X(51, destCaption11, Text, "", 0)            \
  X(52, destPath11, Path, "", 0)               \
  X(53, destCaption12, Text, "", 0)            \
  X(54, destPath12, Path, "", 0)               \
  X(55, destCaption13, Text, "", 0)            \
  X(56, destPath13, Path, "", 0)               \
  X(57, destCaption14, Text, "", 0)            \
  X(58, destPath14, Path, "", 0)               \
  X(59, destCaption15, Text, "", 0)            \
  X(60, destPath15, Path, "", 0)               \
  X(61, destCaption16, Text, "", 0)            \
  X(62, destPath16, Path, "", 0)               \
  X(63, destCaption17, Text, "", 0)            \
  X(64, destPath17, Path, "", 0)               \
  X(65, destCaption18, Text, "", 0)            \
  X(66, destPath18, Path, "", 0)               \
  X(67, thumbTop, Integer, "", 0)              \
  X(68, thumbLeft, Integer, "", 0)             \
  X(69, editorCaption4, Text, "", 0)           \
  X(70, editorOpensFolders1, Flag, "0", 0)     \
  X(71, editorOpensFolders2, Flag, "0", 0)     \
  X(72, editorOpensFolders3, Flag, "0", 0)     \
  X(73, editorOpensFolders4, Flag, "0", 0)     \
  X(74, toolbarNoCaptions, Flag, "0", 0)       \
  X(75, jpegQuality, Integer, "80", 80)        \
  X(76, hideHints, Flag, "0", 0)               \
  X(77, rightClickNext, Flag, "0", 0)          \
  X(78, lastBrowseFolder, Path, "", 0)

// The line index of every setting, by its name (line::standardZoom).
namespace line {
#define PICSORT_SETTINGS_INDEX(index, name, form, def, fallback) inline constexpr int name = index;
PICSORT_SETTINGS_TABLE(PICSORT_SETTINGS_INDEX)
#undef PICSORT_SETTINGS_INDEX
}  // namespace line

// One row of the settings table.
struct SettingSpec {
  int index;
  std::string_view name;
  ValueForm form;
  const char* defaultText;  // nullptr: the program folder
  int fallback;             // used by Integer lines whose text is not an integer
};

// Lines every settings list has (indexes 0 to 78).
inline constexpr int kSettingsLineCount = 79;

// The whole table, in line order.
inline constexpr std::array<SettingSpec, kSettingsLineCount> kSettingsTable = {{
#define PICSORT_SETTINGS_ROW(index, name, form, def, fallback) {index, #name, ValueForm::form, def, fallback},
    PICSORT_SETTINGS_TABLE(PICSORT_SETTINGS_ROW)
#undef PICSORT_SETTINGS_ROW
}};

static_assert(
    [] {
      for (int i = 0; i < kSettingsLineCount; ++i)
        if (kSettingsTable[i].index != i) return false;
      return true;
    }(),
    "the settings table lists every line once, in order");

// The caption and folder lines of one destination button.
struct DestinationLines {
  int caption;
  int path;
};

// Destinations 1 to 18 (fol1b..fol18b) at [0]..[17].
inline constexpr std::array<DestinationLines, 18> kDestinationTable = {{
    {line::destCaption1, line::destPath1},
    {line::destCaption2, line::destPath2},
    {line::destCaption3, line::destPath3},
    {line::destCaption4, line::destPath4},
    {line::destCaption5, line::destPath5},
    {line::destCaption6, line::destPath6},
    {line::destCaption7, line::destPath7},
    {line::destCaption8, line::destPath8},
    {line::destCaption9, line::destPath9},
    {line::destCaption10, line::destPath10},
    {line::destCaption11, line::destPath11},
    {line::destCaption12, line::destPath12},
    {line::destCaption13, line::destPath13},
    {line::destCaption14, line::destPath14},
    {line::destCaption15, line::destPath15},
    {line::destCaption16, line::destPath16},
    {line::destCaption17, line::destPath17},
    {line::destCaption18, line::destPath18},
}};

// The lines of destination `number` (1..18).
constexpr DestinationLines destinationLines(int number) { return kDestinationTable.at(number - 1); }

// The caption, program and opens-folders lines of one external-program button.
struct ExternalProgramLines {
  int caption;
  int program;
  int opensFolders;
};

// Buttons ap1b..ap4b at [0]..[3].
inline constexpr std::array<ExternalProgramLines, 4> kExternalProgramTable = {{
    {line::editorCaption1, line::editorPath1, line::editorOpensFolders1},
    {line::editorCaption2, line::editorPath2, line::editorOpensFolders2},
    {line::editorCaption3, line::editorPath3, line::editorOpensFolders3},
    {line::editorCaption4, line::editorPath4, line::editorOpensFolders4},
}};

// The lines of external-program button `number` (1..4).
constexpr ExternalProgramLines externalProgramLines(int number) { return kExternalProgramTable.at(number - 1); }

// The zoom lines that the options save keeps within 25..200.
inline constexpr std::array<int, 5> kMagnificationLines = {line::standardZoom, line::zoomPreset1, line::zoomPreset2,
                                                           line::zoomPreset3, line::zoomPreset4};

}  // namespace picsort::settings
