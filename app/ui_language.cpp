// The language of the user interface from the locale variables.
#include "app/ui_language.h"

#include <cstdlib>
#include <optional>

#include "platform/file_ops.h"
#include "settings/install_layout.h"

namespace picsort::app {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The language a locale name ("en_US.UTF-8", "ja", "C") stands for; nothing for
// a locale without a translation.
std::optional<UiLanguage> languageOf(const std::string& locale) {
  if (locale.rfind("en", 0) == 0 && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.')) {
    return UiLanguage::English;
  }
  if (locale.rfind("ja", 0) == 0 && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.')) {
    return UiLanguage::Japanese;
  }
  return std::nullopt;
}

}  // namespace

LocaleEnvironment LocaleEnvironment::current() {
  return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

UiLanguage chooseUiLanguage(const LocaleEnvironment& environment) {
  std::string locale = environment.lcAll;
  if (locale.empty()) locale = environment.lcMessages;
  if (locale.empty()) locale = environment.lang;
  const bool cLocale = locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
  if (!cLocale) {
    std::size_t start = 0;
    while (start <= environment.language.size()) {
      const std::size_t colon = environment.language.find(':', start);
      const std::string entry = environment.language.substr(start, colon - start);
      if (const auto language = languageOf(entry)) return *language;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return languageOf(locale).value_or(UiLanguage::Japanese);
}

std::string translationFile(const std::string& programFolder, UiLanguage language) {
  if (language == UiLanguage::Japanese) return {};
  const std::string name = "/translations/picsort_en.qm";
  const std::string beside = programFolder + name;
  if (platform::isFile(beside)) return beside;
  return settings::installedDataFolder(programFolder) + name;
}

}  // namespace picsort::app
