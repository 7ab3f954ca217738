#include "settings/settings_rules.h"

#include <climits>
#include <cmath>

#include "settings/settings_table.h"

namespace picsort::settings {

namespace {

constexpr int kDefaultSlideMs = 3000;
constexpr int kInitialTimerMs = 1000;

// x seconds as whole milliseconds, truncated; kept within the timer's int range.
int secondsToMs(double seconds) {
  const double ms = std::trunc(seconds * 1000.0);
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

int slideIntervalAtStart(const SettingsList& list) {
  const std::optional<double> seconds = parseNumber(list.raw(line::slideSeconds));
  if (!seconds) return kDefaultSlideMs;
  return *seconds >= 0.5 ? secondsToMs(*seconds) : kInitialTimerMs;
}

int slideIntervalAfterOptions(const SettingsList& list) {
  const std::optional<double> seconds = parseNumber(list.raw(line::slideSeconds));
  return seconds && *seconds >= 0.5 ? secondsToMs(*seconds) : kDefaultSlideMs;
}

bool clampMagnifications(SettingsList& list) {
  bool changed = false;
  for (const int line : kMagnificationLines) {
    const int percent = list.integerOr(line, 0);
    if (percent < 25 || percent > 200) {
      list.setRaw(line, "100");
      changed = true;
    }
  }
  return changed;
}

MagnificationMode magnificationMode(const SettingsList& list) {
  const std::string& autoFit = list.raw(line::zoomAutoFit);
  const std::string& useStandard = list.raw(line::zoomUseStandard);
  if (autoFit == "1" && useStandard == "1") return MagnificationMode::FitLarger;
  if (useStandard == "1") return MagnificationMode::Standard;
  if (autoFit == "1") return MagnificationMode::FitAlways;
  if (autoFit == "0" && useStandard == "0") return MagnificationMode::KeepCurrent;
  return MagnificationMode::None;
}

MagnificationMode optionsMagnificationChoice(const SettingsList& list) {
  const MagnificationMode mode = magnificationMode(list);
  return mode == MagnificationMode::None ? MagnificationMode::KeepCurrent : mode;
}

void setMagnificationMode(SettingsList& list, MagnificationMode mode) {
  const auto write = [&list](bool autoFit, bool useStandard) {
    list.setFlag(line::zoomAutoFit, autoFit);
    list.setFlag(line::zoomUseStandard, useStandard);
  };
  switch (mode) {
    case MagnificationMode::FitLarger:
      return write(true, true);
    case MagnificationMode::FitAlways:
      return write(true, false);
    case MagnificationMode::Standard:
      return write(false, true);
    case MagnificationMode::KeepCurrent:
      return write(false, false);
    case MagnificationMode::None:
      return;
  }
}

void writeWindowGeometry(SettingsList& list, const WindowGeometry& geometry) {
  switch (geometry.state) {
    case WindowState::Normal:
      list.setInteger(line::windowWidth, geometry.width);
      list.setInteger(line::windowHeight, geometry.height);
      list.setInteger(line::windowTop, geometry.top);
      list.setInteger(line::windowLeft, geometry.left);
      list.setFlag(line::windowMaximized, false);
      break;
    case WindowState::Maximized:
      list.setFlag(line::windowMaximized, true);
      break;
    case WindowState::Minimized:
      list.setFlag(line::windowMaximized, false);
      break;
  }
  list.setInteger(line::folderPanelWidth, geometry.folderPanelWidth);
}

bool migrateFourthProgram(SettingsList& list) {
  if (list.isEmpty(line::editorPath4) || !list.isEmpty(line::editorCaption4)) return false;
  list.setText(line::editorCaption4, "カタログ");
  list.setFlag(line::editorOpensFolders4, true);
  return true;
}

}  // namespace picsort::settings
