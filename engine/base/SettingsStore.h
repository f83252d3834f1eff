#pragma once
// Integers, floats and strings under string keys, persisted to one JSON file by Save().
#include <map>
#include <string>
#include <variant>

namespace Quorvane::Engine {

class SettingsStore {
 public:
  // Reads the file if it exists. A corrupt or unreadable file is logged, kept aside as
  // "<file>.corrupt", and the store starts empty.
  explicit SettingsStore(std::string filePath);

  // The app's store: "Settings.json" in the data folder.
  static SettingsStore& Instance();
  // Drops the app's store so the next Instance() reads the file again (tests, --data-dir).
  static void ResetInstance();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Atomic write of the whole store; false (and an error logged) when it could not be written.
  bool Save();
  const std::string& FilePath() const { return _filePath; }

 private:
  void Load();
  using Entry = std::variant<int, float, std::string>;
  std::string _filePath;
  std::map<std::string, Entry> _values;
};

}  // namespace Quorvane::Engine
