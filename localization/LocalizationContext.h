#pragma once
// One set of string tables, one per supported language, with the current language's table
// loaded as a key-to-text map. Each scene's root object owns one; the common one is shared.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SystemLanguage.h"
#include "engine/base/Json.h"

namespace Quorvane {

// A string table file: one JSON object {"language": ..., "strings": [{"key": ..., "value": ...}]}.
struct StringTableEntry {
  std::string key;
  std::string value;
  QV_FIELDS(key, value)
};

struct StringTable {
  std::string language;  // informative only; the table's language comes from its entry
  std::vector<StringTableEntry> strings;
  QV_FIELDS(language, strings)
};

// The text of a string table file and the name it is reported under.
struct TextAsset {
  std::string name;
  std::string text;
};

class LocalizationContext {
 public:
  struct LanguageToStringTable {
    SystemLanguage language = SystemLanguage::English;
    std::string nativeLanguageName;
    TextAsset stringTableJson;
  };

  // `name` identifies the context in messages ("CommonLocalization", "Hub").
  explicit LocalizationContext(std::string name = "LocalizationContext");
  // Contexts are referred to by the language service; they stay where they were made.
  LocalizationContext(const LocalizationContext&) = delete;
  LocalizationContext& operator=(const LocalizationContext&) = delete;

  // Reads "<Language>.json" files of a folder (e.g. assets/core/strings) into the table list,
  // English first, then in numbering order. Files whose name is no language are ignored.
  // Returns how many tables were found.
  int AddTablesFromFolder(const std::string& folder);
  // The same for texts already in memory (e.g. a content bundle's "strings/German.json"): the
  // language comes from the file name without folder and extension.
  int AddTables(std::vector<TextAsset> files);
  void AddTable(SystemLanguage language, std::string nativeLanguageName, TextAsset table);

  const std::string& Name() const { return _name; }
  SystemLanguage CurrentLanguage() const { return _currentLanguage; }
  std::vector<LanguageToStringTable> LanguageStringTables;

  bool SupportsLanguage(SystemLanguage lang) const;
  // Makes `lang` current (English when this context has no table for it) and loads its table,
  // unless that table is already loaded.
  void SetLanguage(SystemLanguage lang);
  // The loaded text, or null. The pointer stays valid until the next table load.
  const std::string* Find(std::string_view key) const;
  std::optional<std::string> TryLookup(std::string_view key) const;
  // The text, or "[MISSING] " and the key with a warning.
  std::string Lookup(std::string_view key) const;
  // Replaces the loaded table with that language's file. No table for the language, or a file
  // that cannot be read, leaves the loaded table as it was.
  void LoadStringTable(SystemLanguage language);
  std::size_t LoadedCount() const { return _currentStringLookup.size(); }

  // Reads while the context lives; the language service uses it to tell a context that went
  // away with its scene from one that is still there.
  std::weak_ptr<const void> LifeToken() const { return _lifeToken; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  std::string _name;
  SystemLanguage _currentLanguage = SystemLanguage::English;
  std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> _currentStringLookup;
  std::shared_ptr<const void> _lifeToken = std::make_shared<int>(0);
};

}  // namespace Quorvane
