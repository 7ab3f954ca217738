// The settings file reader over arbitrary bytes: the list it makes reads as
// text and numbers line by line, pads to the 79 settings lines, migrates, and
// survives a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_list.h"
#include "settings/settings_rules.h"

using picsort::settings::SettingsList;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SettingsList list = SettingsList::fromFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  list.padToSettingsCount();
  if (list.size() < 79) std::abort();
  picsort::settings::migrateFourthProgram(list);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string text = list.text(i);
    (void)list.integerOr(i, 0);
    (void)picsort::settings::parseNumber(list.raw(i));
    // A line read as text stores back (CP932 can hold what it decoded), unless it held undecodable bytes.
    if (text.find("\xEF\xBF\xBD") == std::string::npos) {
      SettingsList copy = list;
      if (copy.setText(i, text) != picsort::settings::StoreResult::Stored) std::abort();
    }
  }
  if (SettingsList::fromFileBytes(list.toFileBytes()) != list) std::abort();
  return 0;
}
