// The language of the user interface, from the locale the desktop gives the
// program: English for an English locale, Japanese (the texts' own language)
// for Japanese and for every locale without a translation, C and POSIX included.
#pragma once

#include <string>

namespace picsort::app {

enum class UiLanguage { Japanese, English };

// The locale variables, as the C library reads them.
struct LocaleEnvironment {
  std::string language;    // LANGUAGE: a colon-separated list of preferences
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG
  static LocaleEnvironment current();
};

// LC_ALL, then LC_MESSAGES, then LANG name the locale; LANGUAGE's first entry
// with a translation wins over it, except in the C locale (as gettext does).
UiLanguage chooseUiLanguage(const LocaleEnvironment& environment);

// The compiled translation of `language` for a program in `programFolder`:
// beside the executable (translations/), else in the installed data folder;
// empty for Japanese, which needs none.
std::string translationFile(const std::string& programFolder, UiLanguage language);

}  // namespace picsort::app
