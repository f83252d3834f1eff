/*
 * Keeps typed settings in memory and stores them as a JSON file. Constructing a store loads its
 * file; setters and deletions then change memory only, and nothing reaches the disk until Save().
 * The file has separate sections for ints, floats and strings, so each value comes back with the
 * type it was stored as. A file that cannot be used is moved aside and the store starts empty.
 */
#include "engine/base/SettingsStore.h"

#include <memory>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace Quorvane::Engine {
namespace {
std::unique_ptr<SettingsStore>& AppStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}
}  // namespace

SettingsStore::SettingsStore(std::string filePath) : _filePath(std::move(filePath)) { Load(); }

SettingsStore& SettingsStore::Instance() {
  auto& store = AppStore();
  // The path is fixed when the store is created, so the data folder must be chosen before the
  // first call.
  if (!store) store = std::make_unique<SettingsStore>(Files::Join(Paths::DataFolder(), "Settings.json"));
  return *store;
}

// The next Instance() call reads the file again. References from earlier calls become invalid.
void SettingsStore::ResetInstance() { AppStore().reset(); }

void SettingsStore::Load() {
  // A missing file is the normal first run and leaves the store empty without a warning.
  if (!Files::Exists(_filePath)) return;
  auto text = Files::ReadAllText(_filePath);
  Json::Value json;
  std::string reason;
  if (!text) {
    reason = "unreadable";
  } else if (auto r = Json::Parse(*text, json); !r) {
    reason = r.Error;
  } else if (!json.is_object()) {
    reason = "not a JSON object";
  }
  if (reason.empty()) {
    // A section that is absent or not an object gives null and is skipped, so the other sections
    // still load.
    auto section = [&](const char* name) -> const Json::Value* {
      auto it = json.find(name);
      return it != json.end() && it->is_object() ? &*it : nullptr;
    };
    // Sections load in the order ints, floats, strings; a key present in several keeps the value
    // from the last one. Entries of the wrong type are ignored.
    if (auto* ints = section("ints")) {
      for (auto it = ints->begin(); it != ints->end(); ++it)
        if (it->is_number()) _values[it.key()] = static_cast<int>(it->get<double>());
    }
    if (auto* floats = section("floats")) {
      for (auto it = floats->begin(); it != floats->end(); ++it)
        if (it->is_number()) _values[it.key()] = it->get<float>();
    }
    if (auto* strings = section("strings")) {
      for (auto it = strings->begin(); it != strings->end(); ++it)
        if (it->is_string()) _values[it.key()] = it->get<std::string>();
    }
    return;
  }
  // Moving the file away keeps the next Save() from overwriting its contents.
  const std::string aside = _filePath + ".corrupt";
  // Only the latest unusable file is kept; an earlier one is deleted first.
  Files::Delete(aside);
  const bool moved = Files::Move(_filePath, aside);
  Log::Warning("Settings file {0} could not be read ({1}); {2}, starting with empty settings", _filePath, reason,
               moved ? "kept aside as " + aside : std::string("it could not be moved aside"));
  _values.clear();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  // The stored type must match exactly: after SetFloat on a key, GetInt returns the default and
  // does not convert.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

// A key holds one value of one type, so setting it with another type replaces the old entry.
void SettingsStore::SetInt(const std::string& key, int value) { _values[key] = value; }
void SettingsStore::SetFloat(const std::string& key, float value) { _values[key] = value; }
void SettingsStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }
bool SettingsStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }
void SettingsStore::DeleteKey(const std::string& key) { _values.erase(key); }
void SettingsStore::DeleteAll() { _values.clear(); }

bool SettingsStore::Save() {
  Json::Value ints = Json::Value::object(), floats = Json::Value::object(), strings = Json::Value::object();
  // Floats go through ToValue so that 0.1f is written as 0.1 and not with the extra digits of its
  // double form.
  for (const auto& [key, entry] : _values) {
    if (auto* i = std::get_if<int>(&entry)) ints[key] = *i;
    else if (auto* f = std::get_if<float>(&entry)) floats[key] = Json::ToValue(*f);
    else strings[key] = std::get<std::string>(entry);
  }
  Json::Value root = Json::Value::object();
  root["ints"] = std::move(ints);
  root["floats"] = std::move(floats);
  root["strings"] = std::move(strings);
  const auto slash = _filePath.rfind('/');
  // The result is not needed here: if the folder is still missing, the write below fails and is
  // reported.
  if (slash != std::string::npos) Files::CreateDirectory(_filePath.substr(0, slash));
  if (!Files::WriteAllText(_filePath, Json::Dump(root, true))) {
    Log::Error("Settings could not be saved to {0}", _filePath);
    return false;
  }
  return true;
}

}  // namespace Quorvane::Engine
