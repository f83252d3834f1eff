/*
 * Keeps the string tables of several languages as raw JSON text and parses one of them at a time
 * into a key-to-text map. Adding tables loads nothing: SetLanguage settles the language and has
 * LoadStringTable fill the map, so the tables have to be added first. The folder route and the
 * in-memory route meet in AddTables, which takes each language from the file name. Lookups then
 * read the map alone.
 */
#include "localization/LocalizationContext.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane {

using Engine::Log;

LocalizationContext::LocalizationContext(std::string name) : _name(std::move(name)) {}

namespace {

// "strings/German.json" -> German; none for other files.
std::optional<SystemLanguage> LanguageOfFile(std::string_view path) {
  constexpr std::string_view suffix = ".json";
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // The size test refuses a file called just ".json", which would leave no name to parse.
  if (path.size() <= suffix.size() || path.substr(path.size() - suffix.size()) != suffix) return std::nullopt;
  return ParseLanguage(path.substr(0, path.size() - suffix.size()));
}

}  // namespace

int LocalizationContext::AddTablesFromFolder(const std::string& folder) {
  std::vector<TextAsset> files;
  for (const auto& file : Engine::Files::ListDirectory(folder)) {
    if (!LanguageOfFile(file)) continue;
    auto text = Engine::Files::ReadAllText(Engine::Files::Join(folder, file));
    if (!text) {
      Log::Error("String table {0} of {1} cannot be read", file, _name);
      continue;
    }
    files.push_back({_name + "/" + file, std::move(*text)});
  }
  return AddTables(std::move(files));
}

int LocalizationContext::AddTables(std::vector<TextAsset> files) {
  std::vector<std::pair<SystemLanguage, TextAsset>> found;
  for (auto& file : files) {
    // The language is worked out before the file is moved away, since the name goes with it.
    if (auto language = LanguageOfFile(file.name)) found.emplace_back(*language, std::move(file));
  }
  // English first: it is the fallback, and a chooser lists it at the top.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if ((a.first == FallbackLanguage) != (b.first == FallbackLanguage)) return a.first == FallbackLanguage;
    // Equal languages keep their incoming order because the sort is stable, and LoadStringTable
    // takes the first match, so of two tables for German the one given earlier is used.
    return a.first < b.first;
  });
  for (auto& [language, file] : found) AddTable(language, NativeLanguageName(language), std::move(file));
  return static_cast<int>(found.size());
}

void LocalizationContext::AddTable(SystemLanguage language, std::string nativeLanguageName, TextAsset table) {
  LanguageStringTables.push_back({language, std::move(nativeLanguageName), std::move(table)});
}

bool LocalizationContext::SupportsLanguage(SystemLanguage lang) const {
  return std::any_of(LanguageStringTables.begin(), LanguageStringTables.end(),
                     [&](const LanguageToStringTable& t) { return t.language == lang; });
}

void LocalizationContext::SetLanguage(SystemLanguage lang) {
  // The fallback is applied before the comparison below, so asking for an unsupported language
  // while English is loaded causes no reload.
  if (!SupportsLanguage(lang)) lang = FallbackLanguage;
  const SystemLanguage old = _currentLanguage;
  _currentLanguage = lang;
  // The empty test lets a first call load: _currentLanguage starts as English, so
  // SetLanguage(English) would otherwise return with no texts at all.
  if (lang == old && !_currentStringLookup.empty()) return;
  LoadStringTable(lang);
}

// The map's hash and comparison are transparent, so the string_view is looked up without building
// a std::string.
const std::string* LocalizationContext::Find(std::string_view key) const {
  auto it = _currentStringLookup.find(key);
  return it == _currentStringLookup.end() ? nullptr : &it->second;
}

std::optional<std::string> LocalizationContext::TryLookup(std::string_view key) const {
  if (const auto* text = Find(key)) return *text;
  return std::nullopt;
}

std::string LocalizationContext::Lookup(std::string_view key) const {
  if (const auto* text = Find(key)) return *text;
  Log::Warning("Missing localization '{0}' for language {1}", key, LanguageName(_currentLanguage));
  return "[MISSING] " + std::string(key);
}

void LocalizationContext::LoadStringTable(SystemLanguage language) {
  auto entry = std::find_if(LanguageStringTables.begin(), LanguageStringTables.end(),
                            [&](const LanguageToStringTable& t) { return t.language == language; });
  // SetLanguage can also get here with English, because it falls back to that without checking
  // that a table for it exists.
  if (entry == LanguageStringTables.end()) return;

  const TextAsset& asset = entry->stringTableJson;
  std::string error;
  // Filled apart from the loaded map, which stays untouched until the text has passed the checks
  // below.
  StringTable table;
  Engine::Json::Value json;
  if (auto parsed = Engine::Json::Parse(asset.text, json); !parsed) {
    error = parsed.Error;
  } else if (!json.is_object() || !json.contains("strings") || !json["strings"].is_array()) {
    error = "it has no \"strings\" list";
  } else {
    Engine::Json::FromValue(json, table);
  }
  if (!error.empty()) {
    // Shipped content, so this is a build fault: say which file, and keep showing what we had
    // rather than blanking every text.
    Log::Error("String table {0} of {1} for language {2} cannot be read: {3}", asset.name, _name,
               LanguageName(language), error);
    return;
  }

  _currentStringLookup.clear();
  _currentStringLookup.reserve(table.strings.size());
  for (auto& item : table.strings) {
    if (item.key.empty()) {
      Log::Warning("String table {0} of {1} has an entry without a key", asset.name, _name);
      continue;
    }
    // A repeated key takes its last value: "A" given as "x" and later as "y" reads "y".
    _currentStringLookup.insert_or_assign(std::move(item.key), std::move(item.value));
  }
}

}  // namespace Quorvane
