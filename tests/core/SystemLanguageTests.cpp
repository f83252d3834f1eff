/*
 * Pins the numbers, names and locale mapping of SystemLanguage, so a reordered or renamed entry
 * fails here first. The cases share no state and call the conversion functions directly: enum to
 * number, enum to name and back, enum to native name, and locale text to enum. A parse or a single
 * locale lookup that finds nothing gives an empty optional, while the lookup over a list of
 * preferred locales ends in a definite language.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/SystemLanguage.h"

using namespace Quorvane;

TEST(SystemLanguage, NumberingMatchesThePlatformValues) {
  struct Case {
    SystemLanguage Language;
    int Value;
    const char* Name;
  };
  const Case cases[] = {
      {SystemLanguage::Afrikaans, 0, "Afrikaans"},     {SystemLanguage::English, 10, "English"},
      {SystemLanguage::French, 14, "French"},          {SystemLanguage::German, 15, "German"},
      {SystemLanguage::SerboCroatian, 31, "SerboCroatian"}, {SystemLanguage::Spanish, 34, "Spanish"},
      {SystemLanguage::Vietnamese, 39, "Vietnamese"},  {SystemLanguage::ChineseSimplified, 40, "ChineseSimplified"},
      {SystemLanguage::ChineseTraditional, 41, "ChineseTraditional"}, {SystemLanguage::Unknown, 42, "Unknown"},
  };
  // Spot checks over the range; the next test walks the whole list, so a shift between these
  // entries is caught there.
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.Language), c.Value) << c.Name;
    EXPECT_STREQ(LanguageName(c.Language), c.Name);
  }
}

TEST(SystemLanguage, EveryNameParsesBackAndNamesAreDistinct) {
  std::set<std::string> names;
  int index = 0;
  for (SystemLanguage language : AllLanguages()) {
    // Position and value must agree, so the list has to run from 0 upwards with no gap or repeat.
    EXPECT_EQ(static_cast<int>(language), index++) << "AllLanguages must be in numbering order";
    const std::string name = LanguageName(language);
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(ParseLanguage(name), language) << name;
  }
  // Values 0 to 42 make 43 names, with Unknown counted as one of them.
  EXPECT_EQ(names.size(), 43u);
  // Parsing is exact: case, a leading blank or the number in place of the name all make it fail.
  for (const char* bad : {"", "english", "ENGLISH", " English", "10", "Klingon"}) {
    EXPECT_FALSE(ParseLanguage(bad).has_value()) << bad;
  }
  // A value outside the enum still gets a usable name instead of a null pointer.
  EXPECT_STREQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(SystemLanguage, NativeNamesOfTheShippedLanguages) {
  EXPECT_STREQ(NativeLanguageName(SystemLanguage::English), "English");
  EXPECT_STREQ(NativeLanguageName(SystemLanguage::German), "Deutsch");
  EXPECT_STREQ(NativeLanguageName(SystemLanguage::French), "Français");
  EXPECT_STREQ(NativeLanguageName(SystemLanguage::Spanish), "Español");
  EXPECT_STREQ(NativeLanguageName(SystemLanguage::Unknown), "");
}

TEST(SystemLanguage, LocaleCodesMapToLanguages) {
  struct Case {
    const char* Locale;
    std::optional<SystemLanguage> Expected;
  };
  // Both separators and either letter case are accepted, and an encoding or modifier after the
  // region is ignored. For Chinese the script outranks the region: zh-Hans-HK is simplified
  // although it names Hong Kong.
  const Case cases[] = {
      {"de-DE", SystemLanguage::German},
      {"de", SystemLanguage::German},
      {"fr_CA", SystemLanguage::French},
      {"ES-es", SystemLanguage::Spanish},
      {"en-GB", SystemLanguage::English},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"ca_ES@valencia", SystemLanguage::Catalan},
      {"nb-NO", SystemLanguage::Norwegian},
      {"nn", SystemLanguage::Norwegian},
      {"iw-IL", SystemLanguage::Hebrew},
      {"hr-HR", SystemLanguage::SerboCroatian},
      {"zh", SystemLanguage::Chinese},
      {"zh-CN", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
      {"zh-TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"xx-YY", std::nullopt},
      {"C", std::nullopt},
      {"", std::nullopt},
      {"-DE", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.Locale), c.Expected) << c.Locale;
  }
}

TEST(SystemLanguage, FirstKnownPreferredLocaleWins) {
  EXPECT_EQ(LanguageFromPreferredLocales({"xx", "es-AR", "de-DE"}), SystemLanguage::Spanish);
  EXPECT_EQ(LanguageFromPreferredLocales({"it-IT", "en-US"}), SystemLanguage::Italian);
  // With no known locale in the list, or no list at all, English is the fallback.
  EXPECT_EQ(LanguageFromPreferredLocales({"xx", "C"}), SystemLanguage::English);
  EXPECT_EQ(LanguageFromPreferredLocales({}), SystemLanguage::English);
}
