// The language of the user interface from the locale variables.
#include "app/ui_language.h"

#include <gtest/gtest.h>

namespace {

using picsort::app::chooseUiLanguage;
using picsort::app::LocaleEnvironment;
using picsort::app::UiLanguage;

struct LanguageCase {
  const char* what;
  LocaleEnvironment environment;
  UiLanguage expected;
};

TEST(UiLanguage, FollowsTheLocaleAndFallsBackToJapanese) {
  const LanguageCase cases[] = {
      {"nothing set", {}, UiLanguage::Japanese},
      {"English LANG", {"", "", "", "en_US.UTF-8"}, UiLanguage::English},
      {"bare en", {"", "", "", "en"}, UiLanguage::English},
      {"Japanese LANG", {"", "", "", "ja_JP.UTF-8"}, UiLanguage::Japanese},
      {"C locale", {"", "", "", "C"}, UiLanguage::Japanese},
      {"C.UTF-8", {"", "", "", "C.UTF-8"}, UiLanguage::Japanese},
      {"POSIX", {"", "", "", "POSIX"}, UiLanguage::Japanese},
      {"a language without a translation", {"", "", "", "de_DE.UTF-8"}, UiLanguage::Japanese},
      {"not English but en-like", {"", "", "", "eno_XX"}, UiLanguage::Japanese},
      {"LC_MESSAGES before LANG", {"", "", "en_GB.UTF-8", "ja_JP.UTF-8"}, UiLanguage::English},
      {"LC_ALL before LC_MESSAGES", {"", "ja_JP.UTF-8", "en_GB.UTF-8", ""}, UiLanguage::Japanese},
      {"LANGUAGE before the locale", {"en_US:ja", "", "", "ja_JP.UTF-8"}, UiLanguage::English},
      {"LANGUAGE's first entry with a translation", {"de:ja:en", "", "", "en_US.UTF-8"}, UiLanguage::Japanese},
      {"LANGUAGE without a translation leaves the locale", {"de:fr", "", "", "en_US.UTF-8"}, UiLanguage::English},
      {"LANGUAGE is ignored in the C locale", {"en_US", "", "", "C"}, UiLanguage::Japanese},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chooseUiLanguage(c.environment), c.expected);
  }
}

}  // namespace
