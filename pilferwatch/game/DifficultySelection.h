#pragma once
// The difficulty chosen on the setup pages, as the settings store records it: a named set or a
// stored custom profile. A running game uses the parameters in its own state, not these.
#include <string>

#include "pilferwatch/model/CustomDifficultyManager.h"
#include "pilferwatch/model/GameEnums.h"
#include "pilferwatch/model/GameParameters.h"
#include "pilferwatch/model/StandardParameters.h"

namespace Quorvane::Pilferwatch {

class DifficultySelection {
 public:
  // Neither is owned; both must outlive the selection. Without a store of its own the selection
  // asks CustomDifficultyManager::Instance() on every read, so the store may come and go with
  // its scene.
  explicit DifficultySelection(const StandardParameters& sets, const CustomDifficultyManager* store = nullptr)
      : _sets(&sets), _store(store) {}

  // The stored "Pilferwatch.Difficulty" name; STANDARD when absent, and (with a warning) when it
  // names no difficulty.
  GameDifficulty CurrentDifficulty() const;
  // A new object: the named set, or the selected custom profile (the standard set, logged, when
  // that cannot be loaded).
  GameParameters CurrentParameters() const;
  // "DIFFICULTY_" + name, localized; a custom profile's text carries its name, and a custom
  // selection whose profile cannot be loaded reads "CUSTOM_GAME_STATUS".
  std::string CurrentDifficultyText() const;

  static std::string StoredCustomDifficultyId();

 private:
  const CustomDifficultyManager& Store() const { return _store ? *_store : *CustomDifficultyManager::Instance(); }

  const StandardParameters* _sets;
  const CustomDifficultyManager* _store;
};

}  // namespace Quorvane::Pilferwatch
