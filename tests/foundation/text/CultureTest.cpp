/*
 * Maps POSIX locale names to cultures, first from a name passed in and then from the process
 * environment, and finally formats numbers with the cultures found. The environment test changes
 * variables that the whole process shares, so a guard object saves and restores them.
 */
#include "foundation/text/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/text/NumberFormatter.h"

using Korvi::Culture;

namespace {

// The encoding and modifier are ignored. A country without a culture of its own falls back to its
// language, as de_AT does to de-DE, whereas en_GB and zh_TW keep theirs. An unlisted language
// gives the invariant culture, whose name is empty.
TEST(CultureFromLocale, LocaleNamesGiveTheCultureOfTheirLanguageAndCountry) {
  struct Case {
    const char* locale;
    const char* culture;
  } cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"de_AT.UTF-8@euro", "de-DE"},
      {"de", "de-DE"},
      {"en_GB.UTF-8", "en-GB"},
      {"en_AU", "en-US"},
      {"fr_CA.UTF-8", "fr-FR"},
      {"pt_PT", "pt-BR"},
      {"zh_TW.Big5", "zh-TW"},
      {"zh_HK", "zh-CN"},
      {"ru_RU.KOI8-R", "ru-RU"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"nl_NL.UTF-8", ""},
      {"deu_DE", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Culture::FromLocaleName(c.locale).name, c.culture) << c.locale;
}

// Sets the three locale variables for one case and puts them back after.
class LocaleVariables {
 public:
  // Copies the values, because the pointers from getenv may become invalid once the variables are
  // changed.
  LocaleVariables() {
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
  }
  ~LocaleVariables() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // A null value removes the variable, while an empty string sets it to empty. The tests need both
  // states.
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  // An empty optional means that the variable was not set, which differs from a saved empty string
  // and makes the destructor unset it again.
  std::optional<std::string> saved_[3];
};

TEST(CultureFromLocale, LcAllOverridesLcNumericWhichOverridesLang) {
  struct Case {
    const char *lcAll, *lcNumeric, *lang, *culture;
  } cases[] = {
      {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de-DE"},
      {nullptr, "it_IT.UTF-8", "en_US.UTF-8", "it-IT"},
      {"", "", "es_ES.UTF-8", "es-ES"},  // empty counts as unset
      {nullptr, nullptr, "ja_JP.UTF-8", "ja-JP"},
      {nullptr, nullptr, nullptr, ""},
  };
  // Must be created before the first Set and live to the end of the test, since its destructor
  // puts the old values back.
  LocaleVariables restore;
  // Every pass sets or removes all three variables, so nothing carries over from the case before.
  for (const auto& c : cases) {
    LocaleVariables::Set("LC_ALL", c.lcAll);
    LocaleVariables::Set("LC_NUMERIC", c.lcNumeric);
    LocaleVariables::Set("LANG", c.lang);
    EXPECT_EQ(Culture::FromEnvironment().name, c.culture) << c.culture;
  }
}

TEST(CultureFromLocale, AGermanLocaleGroupsWithPointsAndAFrenchOneWithSpaces) {
  // The same point that groups thousands here is the decimal mark in the invariant culture; the
  // next line shows the German decimal comma.
  EXPECT_EQ(Korvi::NumberFormatter::Format(1234567, "N0", Culture::FromLocaleName("de_DE.UTF-8")), "1.234.567");
  EXPECT_EQ(Korvi::NumberFormatter::Format(1.5, "F1", Culture::FromLocaleName("de_DE.UTF-8")), "1,5");
  EXPECT_EQ(Korvi::NumberFormatter::Format(1234, "N0", Culture::FromLocaleName("fr_FR.UTF-8")), "1\u00A0234");
  EXPECT_EQ(Korvi::NumberFormatter::Format(1234, "N0", Culture::FromLocaleName("C.UTF-8")), "1,234");
}

}  // namespace
