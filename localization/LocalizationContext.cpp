#include "localization/LocalizationContext.h"

#include <algorithm>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Quorvane {

using Engine::Log;

LocalizationContext::LocalizationContext(std::string name) : _name(std::move(name)) {}

int LocalizationContext::AddTablesFromFolder(const std::string& folder) {
  std::vector<SystemLanguage> found;
  for (const auto& file : Engine::Files::ListDirectory(folder)) {
    constexpr std::string_view suffix = ".json";
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    if (auto language = ParseLanguage(std::string_view(file).substr(0, file.size() - suffix.size())))
      found.push_back(*language);
  }
  std::sort(found.begin(), found.end(), [](SystemLanguage a, SystemLanguage b) {
    if ((a == FallbackLanguage) != (b == FallbackLanguage)) return a == FallbackLanguage;
    return a < b;
  });
  int added = 0;
  for (SystemLanguage language : found) {
    const std::string file = std::string(LanguageName(language)) + ".json";
    auto text = Engine::Files::ReadAllText(Engine::Files::Join(folder, file));
    if (!text) {
      Log::Error("String table {0} of {1} cannot be read", file, _name);
      continue;
    }
    AddTable(language, NativeLanguageName(language), {_name + "/" + file, std::move(*text)});
    ++added;
  }
  return added;
}

void LocalizationContext::AddTable(SystemLanguage language, std::string nativeLanguageName, TextAsset table) {
  LanguageStringTables.push_back({language, std::move(nativeLanguageName), std::move(table)});
}

bool LocalizationContext::SupportsLanguage(SystemLanguage lang) const {
  return std::any_of(LanguageStringTables.begin(), LanguageStringTables.end(),
                     [&](const LanguageToStringTable& t) { return t.language == lang; });
}

void LocalizationContext::SetLanguage(SystemLanguage lang) {
  if (!SupportsLanguage(lang)) lang = FallbackLanguage;
  const SystemLanguage old = _currentLanguage;
  _currentLanguage = lang;
  if (lang == old && !_currentStringLookup.empty()) return;
  LoadStringTable(lang);
}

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
  if (entry == LanguageStringTables.end()) return;

  const TextAsset& asset = entry->stringTableJson;
  std::string error;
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
    _currentStringLookup.insert_or_assign(std::move(item.key), std::move(item.value));
  }
}

}  // namespace Quorvane
