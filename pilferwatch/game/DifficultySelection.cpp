/*
 * Turns the stored difficulty choice into game parameters or a label. Each call reads the settings
 * store afresh and nothing is cached, so a changed choice shows at the next call. For CUSTOM the
 * stored id leads on to a profile in the custom difficulty store.
 */
#include "pilferwatch/game/DifficultySelection.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "pilferwatch/game/CustomDifficultyOption.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;
using Engine::SettingsStore;

GameDifficulty DifficultySelection::CurrentDifficulty() const {
  const std::string stored =
      SettingsStore::Instance().GetString(CustomDifficultyManager::DifficultyKey, EnumName(GameDifficulty::STANDARD));
  if (auto difficulty = ParseGameDifficulty(stored)) return *difficulty;
  Log::Warning("Stored difficulty \"{0}\" is no difficulty; using STANDARD", stored);
  return GameDifficulty::STANDARD;
}

std::string DifficultySelection::StoredCustomDifficultyId() {
  return SettingsStore::Instance().GetString(CustomDifficultyManager::CustomDifficultyIdKey, "");
}

GameParameters DifficultySelection::CurrentParameters() const {
  const GameDifficulty difficulty = CurrentDifficulty();
  if (difficulty != GameDifficulty::CUSTOM) return _sets->ForDifficulty(difficulty);
  const std::string id = StoredCustomDifficultyId();
  if (auto profile = Store().LoadProfile(id)) return *profile;
  Log::Warning("Failed to load custom difficulty id {0}. Falling back to Standard.", id);
  // The settings are left alone, so CurrentDifficulty still answers CUSTOM while the game gets the
  // standard set.
  return _sets->Standard();
}

std::string DifficultySelection::CurrentDifficultyText() const {
  const GameDifficulty difficulty = CurrentDifficulty();
  const std::string key = std::string("DIFFICULTY_") + EnumName(difficulty);
  if (difficulty != GameDifficulty::CUSTOM) return LocalizedText(key);
  if (auto profile = Store().LoadProfile(StoredCustomDifficultyId())) {
    // The custom text carries a "%NAME%" placeholder, which the other difficulties' texts are not
    // searched for.
    return ReplaceNamePlaceholder(LocalizedText(key), profile->name);
  }
  return LocalizedText("CUSTOM_GAME_STATUS");
}

}  // namespace Quorvane::Pilferwatch
