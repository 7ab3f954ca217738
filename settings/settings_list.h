// The settings list: every line of 設定.ini in memory, as the file's own
// CP932 bytes, so a line nobody changes is written back byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace picsort::settings {

// Why a text was not stored into a line.
enum class StoreResult {
  Stored,
  NotCp932,   // the text holds a character CP932 cannot represent
  LineBreak,  // the text holds CR, LF or NUL, which would split the line
};

// The ordered lines of 設定.ini, indexed from 0; at least 79 once loaded.
class SettingsList {
 public:
  SettingsList() = default;
  // The lines of a file's bytes: CR LF, a lone CR and a lone LF end a line, a
  // last line without a break still counts, and reading stops at a NUL byte.
  static SettingsList fromFileBytes(std::string_view bytes);
  // The default list: 79 lines of the settings table, line 4 the program folder (UTF-8).
  static SettingsList defaults(const std::string& programFolder);

  // The file's bytes: every line followed by CR LF.
  std::string toFileBytes() const;

  // Number of lines (79 or more once loaded).
  std::size_t size() const { return lines_.size(); }
  // Raw CP932 bytes of line `index`; throws std::out_of_range past the end.
  const std::string& raw(std::size_t index) const { return lines_.at(index); }
  // Replaces the raw bytes of line `index`; refuses line breaks and NUL.
  StoreResult setRaw(std::size_t index, std::string cp932);
  // Line `index` as UTF-8 (bytes that are not CP932 show as U+FFFD).
  std::string text(std::size_t index) const;
  // Stores UTF-8 text into line `index`; on refusal nothing changes.
  StoreResult setText(std::size_t index, std::string_view utf8);
  // True when line `index` is empty ("not set").
  bool isEmpty(std::size_t index) const { return raw(index).empty(); }

  // Flag line: on only when it reads exactly "1".
  bool flag(std::size_t index) const { return raw(index) == "1"; }
  // Stores "1" or "0".
  void setFlag(std::size_t index, bool on);
  // Integer line read with the settings table's fallback.
  int integer(std::size_t index) const;
  // Integer line read with an explicit fallback.
  int integerOr(std::size_t index, int fallback) const;
  // Stores a decimal integer.
  void setInteger(std::size_t index, int value);

  // Appends empty lines until the list holds all 79 settings lines.
  void padToSettingsCount();

  friend bool operator==(const SettingsList&, const SettingsList&) = default;

 private:
  std::vector<std::string> lines_;
};

// Decimal integer text ("-12", "+7"); text that is not an integer gives `fallback`.
int parseInteger(std::string_view text, int fallback);
// Decimal number text such as "2.5"; nothing when it is not a finite number
// (empty text included).
std::optional<double> parseNumber(std::string_view text);

}  // namespace picsort::settings
