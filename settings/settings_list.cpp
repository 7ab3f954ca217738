#include "settings/settings_list.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/cp932.h"
#include "settings/settings_table.h"

namespace picsort::settings {

namespace {

bool holdsLineBreak(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

// Parses all of `text` as a decimal value with an optional sign ("+" too,
// which from_chars alone refuses).
template <typename T>
bool parseWhole(std::string_view text, T& value) {
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int parseInteger(std::string_view text, int fallback) {
  int value = 0;
  return parseWhole(text, value) ? value : fallback;
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  if (!parseWhole(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

SettingsList SettingsList::fromFileBytes(std::string_view bytes) {
  SettingsList list;
  bytes = bytes.substr(0, bytes.find('\0'));
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == bytes.npos) {
      list.lines_.emplace_back(bytes.substr(start));
      break;
    }
    list.lines_.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return list;
}

SettingsList SettingsList::defaults(const std::string& programFolder) {
  SettingsList list;
  list.lines_.reserve(kSettingsLineCount);
  for (const SettingSpec& row : kSettingsTable) {
    if (row.defaultText) {
      list.lines_.emplace_back(row.defaultText);
    } else {
      // A program folder CP932 cannot hold stays empty, which also means the program folder.
      list.lines_.emplace_back(platform::utf8ToCp932(programFolder).value_or(std::string()));
    }
  }
  return list;
}

std::string SettingsList::toFileBytes() const {
  std::string bytes;
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

StoreResult SettingsList::setRaw(std::size_t index, std::string cp932) {
  std::string& line = lines_.at(index);
  if (holdsLineBreak(cp932)) return StoreResult::LineBreak;
  line = std::move(cp932);
  return StoreResult::Stored;
}

std::string SettingsList::text(std::size_t index) const { return platform::cp932ToUtf8(raw(index)); }

StoreResult SettingsList::setText(std::size_t index, std::string_view utf8) {
  if (index >= lines_.size()) throw std::out_of_range("settings line index");
  if (holdsLineBreak(utf8)) return StoreResult::LineBreak;
  std::optional<std::string> cp932 = platform::utf8ToCp932(utf8);
  if (!cp932) return StoreResult::NotCp932;
  return setRaw(index, std::move(*cp932));
}

void SettingsList::setFlag(std::size_t index, bool on) { setRaw(index, on ? "1" : "0"); }

int SettingsList::integer(std::size_t index) const {
  const int fallback = index < kSettingsTable.size() ? kSettingsTable[index].fallback : 0;
  return integerOr(index, fallback);
}

int SettingsList::integerOr(std::size_t index, int fallback) const { return parseInteger(raw(index), fallback); }

void SettingsList::setInteger(std::size_t index, int value) { setRaw(index, std::to_string(value)); }

void SettingsList::padToSettingsCount() {
  if (lines_.size() < kSettingsLineCount) lines_.resize(kSettingsLineCount);
}

}  // namespace picsort::settings
