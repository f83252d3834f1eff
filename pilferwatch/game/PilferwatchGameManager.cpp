/*
 * Passes the scene's game calls on to a PilferwatchGameLifecycle, while the base class holds the
 * saved state that the lifecycle reaches through Host. A lifecycle exists from construction on,
 * and Awake replaces it with one that has the scene's sound library, so a reference taken from it
 * before waking should be fetched again. Awake also sets the pointer behind Instance(), which
 * OnDestroy or the destructor clears.
 */
#include "pilferwatch/game/PilferwatchGameManager.h"

#include <utility>

#include "corescene/SceneStrings.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "localization/Localization.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;

namespace {
PilferwatchGameManager*& Live() {
  static PilferwatchGameManager* live = nullptr;
  return live;
}
}  // namespace

void PilferwatchSounds::Update() {
  if (_library) _library->Update(Engine::Time::DeltaTime());
}

::Quorvane::GameInfo PilferwatchGameManager::DefaultGameInfo() {
  ::Quorvane::GameInfo info;
  // Holds the same text as PilferwatchSceneName, which the scene is registered under and which
  // ForScene compares with the active game's SceneName; change both together.
  info.SceneName = SceneName;
  info.AssetBundleName = BundleName;
  info.SaveFile = DefaultSaveFile;
  info.Interstitial = "pilferwatch/pictures/interstitial.svg";
  return info;
}

PilferwatchGameManager::PilferwatchGameManager(PilferwatchContent content, ::Quorvane::GameInfo gameInfo,
                                               const CustomDifficultyManager* customDifficulties)
    : GameManager(std::move(gameInfo)), _content(std::move(content)), _customDifficulties(customDifficulties) {
  // Usable before it wakes; waking hands it the scene's sound library.
  MakeLifecycle();
}

PilferwatchGameManager::~PilferwatchGameManager() {
  // A manager already replaced by a later one must leave the newer pointer in place, hence the
  // comparison.
  if (Live() == this) Live() = nullptr;
}

PilferwatchGameManager* PilferwatchGameManager::Instance() { return Live(); }

void PilferwatchGameManager::MakeLifecycle() {
  // The old lifecycle is read first because the assignment below destroys it. With none yet, as in
  // the constructor, the new one starts in STANDARD mode without keypad or decision log.
  const bool hadLifecycle = _lifecycle != nullptr;
  const auto mode = hadLifecycle ? _lifecycle->GameMode() : GameMode::STANDARD;
  const bool keypad = hadLifecycle && _lifecycle->UseKeypad();
  const bool logDecisions = hadLifecycle && _lifecycle->LogDecisionProcess;
  _lifecycle = std::make_unique<PilferwatchGameLifecycle>(_host, _content, _soundLibrary, _customDifficulties);
  _lifecycle->NewGame(mode, keypad);
  _lifecycle->LogDecisionProcess = logDecisions;
}

void PilferwatchGameManager::Awake() {
  GameManagerBase::Awake();
  if (Live() && Live() != this) Log::Warning("A second thief-chase game manager replaces the live one");
  Live() = this;
  if (auto* strings = GetComponent<Core::SceneStrings>(); strings && strings->Context()) {
    // The strings may have installed themselves already; installing again would drop listeners.
    Localization* service = Localization::Instance();
    if (service && service->SceneContext() != strings->Context()) service->SetContext(strings->Context());
  }
  auto* sounds = GetComponent<PilferwatchSounds>();
  _soundLibrary = sounds ? sounds->Library() : nullptr;
  if (!_soundLibrary) Log::Warning("The thief-chase scene has no clue sound library");
  // Comes last because the new lifecycle is built with the _soundLibrary found just above.
  MakeLifecycle();
}

void PilferwatchGameManager::OnDestroy() {
  if (Live() == this) Live() = nullptr;
}

void PilferwatchGameManager::NewGame(Pilferwatch::GameMode mode, bool useKeypad) { _lifecycle->NewGame(mode, useKeypad); }

void PilferwatchGameManager::NewGame() { _lifecycle->NewGame(); }

void PilferwatchGameManager::StartGame(GameDifficulty difficulty) { _lifecycle->StartGame(difficulty); }

void PilferwatchGameManager::StartCustomGame(GameParameters parameters, std::string customId) {
  _lifecycle->StartCustomGame(std::move(parameters), std::move(customId));
}

bool PilferwatchGameManager::LoadGame() {
  // When the base has loaded nothing, the lifecycle is not told and keeps its present mode.
  if (!GameManagerBase::LoadGame()) return false;
  _lifecycle->GameLoaded();
  return true;
}

void PilferwatchGameManager::EndGame() { FinishGame(); }

void PilferwatchGameManager::ResetBoard() { _lifecycle->ResetBoard(); }

void PilferwatchGameManager::StartNewThief() { _lifecycle->StartNewThief(); }

void PilferwatchGameManager::SetThiefParameters(const ThiefSettings& settings) {
  _lifecycle->SetThiefParameters(settings);
}

bool PilferwatchGameManager::ValidateCoopPath(int pathIdx, const std::vector<int>& path) {
  return _lifecycle->ValidateCoopPath(pathIdx, path);
}

}  // namespace Quorvane::Pilferwatch
