/*
 * Stores each custom difficulty as its own JSON file and lists, loads and deletes them by id.
 * Saving, loading and deleting first turn the id into a path through ProfilePath, and an empty
 * path stops them before the disk is touched. Listing goes the other way, from the file names in
 * the folder back to ids. Listing and loading share one reader that accepts only a JSON object. No
 * profile is cached, so each call sees the files as they are.
 */
#include "pilferwatch/model/CustomDifficultyManager.h"

#include <memory>
#include <string_view>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Uuid.h"

namespace Quorvane::Pilferwatch {

using Engine::Files;
using Engine::Log;

namespace {

// Wrapping the static in a function creates it on first call, whatever the order in which other
// globals start up. Destroying resets this same slot, so pointers from Instance() are dead after
// that.
std::unique_ptr<CustomDifficultyManager>& Slot() {
  static std::unique_ptr<CustomDifficultyManager> instance;
  return instance;
}

constexpr std::string_view kExtension = ".json";
// Left behind by an interrupted atomic write; never a profile of its own.
constexpr std::string_view kPartialWrite = ".tmp";

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because text.size() - suffix.size() would wrap round for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string WithoutExtension(const std::string& fileName) {
  // Only the last dot counts, so "a.b.json" gives "a.b". A dot in first place is kept, since
  // cutting there would leave an empty id.
  const auto dot = fileName.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// The file's JSON object, or none (with a warning naming the file) when it is not one.
std::optional<Engine::Json::Value> ReadProfileObject(const std::string& path) {
  auto text = Files::ReadAllText(path);
  if (!text) return std::nullopt;
  Engine::Json::Value json;
  auto parsed = Engine::Json::Parse(*text, json);
  if (!parsed) {
    Log::Warning("Custom difficulty file {0} is not valid JSON: {1}", path, parsed.Error);
    return std::nullopt;
  }
  if (!json.is_object()) {
    Log::Warning("Custom difficulty file {0} holds no parameter set", path);
    return std::nullopt;
  }
  return json;
}

}  // namespace

CustomDifficultyManager* CustomDifficultyManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<CustomDifficultyManager>();
  return slot.get();
}

void CustomDifficultyManager::DestroyInstance() { Slot().reset(); }

std::string CustomDifficultyManager::Folder() { return Engine::Paths::DataFolder() + "/custom"; }

bool CustomDifficultyManager::IsValidSaveId(const std::string& saveId) { return Files::IsPlainFileName(saveId); }

std::string CustomDifficultyManager::ProfilePath(const std::string& saveId) {
  if (!IsValidSaveId(saveId)) return {};
  return Folder() + "/" + saveId + std::string(kExtension);
}

std::string CustomDifficultyManager::NewProfile(const GameParameters& parameters) {
  std::string id = Engine::Uuid::NewText();
  // The id is handed out only after the file is written, so a caller never holds a new id without
  // a profile behind it.
  return SaveProfile(id, parameters) ? id : std::string();
}

bool CustomDifficultyManager::SaveProfile(const std::string& saveId, const GameParameters& parameters) {
  const std::string path = ProfilePath(saveId);
  if (path.empty()) {
    Log::Error("Refusing to save custom difficulty under id \"{0}\": not a plain file name", saveId);
    return false;
  }
  // The folder has to exist before the write, and on a first save it may not.
  if (!Files::CreateDirectory(Folder())) {
    Log::Error("Could not create the custom difficulty folder {0}", Folder());
    return false;
  }
  if (!Files::WriteAllText(path, Engine::Json::ToText(parameters, true))) {
    Log::Error("Could not write custom difficulty {0}", path);
    return false;
  }
  return true;
}

std::vector<CustomDifficultyInfo> CustomDifficultyManager::ProfileList() const {
  std::vector<CustomDifficultyInfo> list;
  const std::string folder = Folder();
  // No folder yet means nothing was saved, which is an empty list and not an error.
  if (!Files::IsDirectory(folder)) return list;
  for (const auto& fileName : Files::ListDirectory(folder)) {
    const std::string path = folder + "/" + fileName;
    if (Files::IsDirectory(path) || EndsWith(fileName, kPartialWrite)) continue;
    auto json = ReadProfileObject(path);
    if (!json) continue;
    // A fresh record per file: a file without a name must not inherit the previous file's.
    GameParameters record;
    Engine::Json::FromValue(*json, record);
    const std::string id = WithoutExtension(fileName);
    const auto name = json->find("name");
    // The JSON itself is asked for the name, because the record alone cannot tell a stored name
    // from its default. A "name" that is not a string counts as missing.
    const bool hasName = name != json->end() && name->is_string();
    list.push_back({hasName ? record.name : id, id});
  }
  return list;
}

std::optional<GameParameters> CustomDifficultyManager::LoadProfile(const std::string& saveId) const {
  // Starts from a default record, so members the file lacks keep their default values.
  GameParameters parameters;
  if (!LoadProfile(saveId, parameters)) return std::nullopt;
  return parameters;
}

bool CustomDifficultyManager::LoadProfile(const std::string& saveId, GameParameters& parameters) const {
  const std::string path = ProfilePath(saveId);
  if (path.empty()) {
    Log::Error("Refusing to load custom difficulty id \"{0}\": not a plain file name", saveId);
    return false;
  }
  // A missing file is an ordinary answer here and returns false without a log.
  if (!Files::Exists(path)) return false;
  auto json = ReadProfileObject(path);
  if (!json) return false;
  // Reads into a copy and moves it back only on success, so a read that fails halfway cannot leave
  // the caller with a mixed record. Starting from the caller's values keeps those the file does
  // not mention.
  GameParameters read = parameters;
  if (!Engine::Json::FromValue(*json, read)) return false;
  parameters = std::move(read);
  return true;
}

void CustomDifficultyManager::DeleteProfile(const std::string& saveId) {
  const std::string path = ProfilePath(saveId);
  if (path.empty()) {
    Log::Error("Refusing to delete custom difficulty id \"{0}\": not a plain file name", saveId);
    return;
  }
  if (Files::Exists(path)) Files::Delete(path);
}

}  // namespace Quorvane::Pilferwatch
