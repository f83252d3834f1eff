#pragma once
// The platform's language numbering, shared by the settings (stored by name) and the string tables.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane {

// The values are fixed: they index saved data and the settings, so never renumber them.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

inline constexpr int SystemLanguageCount = 43;
// Every text in the app falls back to this one.
inline constexpr SystemLanguage FallbackLanguage = SystemLanguage::English;

// The enumeration name, e.g. "English"; "Unknown" for a value outside the numbering.
const char* LanguageName(SystemLanguage language);
// The exact enumeration name back to the value; none for anything else.
std::optional<SystemLanguage> ParseLanguage(std::string_view name);
// The language's name in itself ("Deutsch"), as a language chooser shows it; "" for Unknown.
const char* NativeLanguageName(SystemLanguage language);
// All values in numbering order, Unknown last.
const std::array<SystemLanguage, SystemLanguageCount>& AllLanguages();

// The language of a locale code such as "de-DE", "pt_BR", "zh-Hant-TW" or "nb"; none when
// the language is not in the numbering.
std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale);
// The first of the preferred locales whose language is known; English when none is.
SystemLanguage LanguageFromPreferredLocales(const std::vector<std::string>& locales);

}  // namespace Quorvane
