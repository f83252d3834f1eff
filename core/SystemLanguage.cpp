/*
 * Translates between language values, their names and locale codes, using two constant tables. One
 * has a row per language and is indexed by value; the other is searched by code. A locale is cut,
 * lower-cased and split, and its first part picks the language, except that Chinese is settled by
 * the parts that follow. A preferred list goes through the same path entry by entry until one
 * resolves.
 */
#include "core/SystemLanguage.h"

#include <algorithm>
#include <cctype>

namespace Quorvane {
namespace {

// Language repeats the row's own index, so searches by name can return the value directly. A row
// placed out of order would make RowOf return another language's names.
struct LanguageRow {
  SystemLanguage Language;
  const char* Name;
  const char* Native;
};

// In numbering order, so a value indexes its row.
constexpr LanguageRow Rows[SystemLanguageCount] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic", "العربية"},
    {SystemLanguage::Basque, "Basque", "Euskara"},
    {SystemLanguage::Belarusian, "Belarusian", "Беларуская"},
    {SystemLanguage::Bulgarian, "Bulgarian", "Български"},
    {SystemLanguage::Catalan, "Catalan", "Català"},
    {SystemLanguage::Chinese, "Chinese", "中文"},
    {SystemLanguage::Czech, "Czech", "Čeština"},
    {SystemLanguage::Danish, "Danish", "Dansk"},
    {SystemLanguage::Dutch, "Dutch", "Nederlands"},
    {SystemLanguage::English, "English", "English"},
    {SystemLanguage::Estonian, "Estonian", "Eesti"},
    {SystemLanguage::Faroese, "Faroese", "Føroyskt"},
    {SystemLanguage::Finnish, "Finnish", "Suomi"},
    {SystemLanguage::French, "French", "Français"},
    {SystemLanguage::German, "German", "Deutsch"},
    {SystemLanguage::Greek, "Greek", "Ελληνικά"},
    {SystemLanguage::Hebrew, "Hebrew", "עברית"},
    {SystemLanguage::Hungarian, "Hungarian", "Magyar"},
    {SystemLanguage::Icelandic, "Icelandic", "Íslenska"},
    {SystemLanguage::Indonesian, "Indonesian", "Bahasa Indonesia"},
    {SystemLanguage::Italian, "Italian", "Italiano"},
    {SystemLanguage::Japanese, "Japanese", "日本語"},
    {SystemLanguage::Korean, "Korean", "한국어"},
    {SystemLanguage::Latvian, "Latvian", "Latviešu"},
    {SystemLanguage::Lithuanian, "Lithuanian", "Lietuvių"},
    {SystemLanguage::Norwegian, "Norwegian", "Norsk"},
    {SystemLanguage::Polish, "Polish", "Polski"},
    {SystemLanguage::Portuguese, "Portuguese", "Português"},
    {SystemLanguage::Romanian, "Romanian", "Română"},
    {SystemLanguage::Russian, "Russian", "Русский"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "Srpskohrvatski"},
    {SystemLanguage::Slovak, "Slovak", "Slovenčina"},
    {SystemLanguage::Slovenian, "Slovenian", "Slovenščina"},
    {SystemLanguage::Spanish, "Spanish", "Español"},
    {SystemLanguage::Swedish, "Swedish", "Svenska"},
    {SystemLanguage::Thai, "Thai", "ไทย"},
    {SystemLanguage::Turkish, "Turkish", "Türkçe"},
    {SystemLanguage::Ukrainian, "Ukrainian", "Українська"},
    {SystemLanguage::Vietnamese, "Vietnamese", "Tiếng Việt"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "简体中文"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "繁體中文"},
    {SystemLanguage::Unknown, "Unknown", ""},
};

// The enum has a fixed int base, so a cast can produce a number outside the table; the range check
// catches it. 42 gives the Unknown row, while 43 and -1 give null.
const LanguageRow* RowOf(SystemLanguage language) {
  const int index = static_cast<int>(language);
  if (index < 0 || index >= SystemLanguageCount) return nullptr;
  return &Rows[index];
}

// Codes must be in lower case, because they are compared with lower-cased text. Several codes may
// share a language, as "no", "nb" and "nn" do; if a code appeared twice, the first row would win.
// "zh" is absent because it is handled before the search.
struct CodeRow {
  const char* Code;
  SystemLanguage Language;
};

// Two- and three-letter codes; a few languages have older or regional codes beside the main one.
constexpr CodeRow Codes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes of
// non-ASCII text become where char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Chinese needs the script or, failing that, the region to tell the two writing systems apart.
SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
  // Scripts are looked for in all subtags before any region counts, so "zh-Hant-CN" is Traditional
  // despite its region. "zh-TW" has no script and is settled by the second loop; a bare "zh" stays
  // plain Chinese.
  for (const auto& tag : subtags) {
    if (tag == "hans") return SystemLanguage::ChineseSimplified;
    if (tag == "hant") return SystemLanguage::ChineseTraditional;
  }
  for (const auto& tag : subtags) {
    if (tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
    if (tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

const char* LanguageName(SystemLanguage language) {
  const auto* row = RowOf(language);
  return row ? row->Name : "Unknown";
}

// The match is case-sensitive, so "english" gives none. "Unknown" is a row like the others and
// gives the value Unknown, not an empty result.
std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
  for (const auto& row : Rows) {
    if (name == row.Name) return row.Language;
  }
  return std::nullopt;
}

const char* NativeLanguageName(SystemLanguage language) {
  const auto* row = RowOf(language);
  return row ? row->Native : "";
}

// Filled from the rows on the first call and kept for the rest of the program, so callers may hold
// on to the reference.
const std::array<SystemLanguage, SystemLanguageCount>& AllLanguages() {
  static const std::array<SystemLanguage, SystemLanguageCount> all = [] {
    std::array<SystemLanguage, SystemLanguageCount> values{};
    for (int i = 0; i < SystemLanguageCount; ++i) values[i] = Rows[i].Language;
    return values;
  }();
  return all;
}

// A missing '.' or '@' is found at npos, the largest position, so the smaller of the two is the
// first marker present, and with neither the whole text is kept. "ca_ES@valencia" is cut to
// "ca_ES", splits into "ca" and "es", and gives Catalan.
std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale) {
  // POSIX locales carry an encoding or modifier ("de_DE.UTF-8", "ca_ES@valencia").
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  std::vector<std::string> parts;
  std::string current;
  for (char c : Lower(locale)) {
    if (c == '-' || c == '_') {
      parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  // The last part has no separator after it, so it is added here. This also leaves at least one
  // part for empty input, which keeps front() valid.
  parts.push_back(current);
  const std::string& code = parts.front();
  // Reached for an empty locale and for one that starts with a separator or marker, such as "-DE"
  // or ".UTF-8".
  if (code.empty()) return std::nullopt;
  if (code == "zh") return ChineseVariant({parts.begin() + 1, parts.end()});
  // Only the first part is compared, and in full: "pt_BR" and "pt_PT" both give Portuguese, while
  // "eng" finds nothing.
  for (const auto& row : Codes) {
    if (code == row.Code) return row.Language;
  }
  return std::nullopt;
}

// List order is the order of preference, and locales that do not resolve are skipped: "cy-GB" then
// "fr-CA" gives French. An empty list gives the fallback.
SystemLanguage LanguageFromPreferredLocales(const std::vector<std::string>& locales) {
  for (const auto& locale : locales) {
    if (auto language = LanguageFromLocale(locale)) return *language;
  }
  return FallbackLanguage;
}

}  // namespace Quorvane
