/*
 * Ties one game's state to a save file in the data folder and handles the way back to the hub.
 * Awake works out the path that the other methods rely on. NewGame and a successful LoadGame mark
 * the game as in progress, and from then on pausing or quitting saves it, until FinishGame clears
 * the mark and deletes the file.
 */
#include "core/GameManager.h"

#include "core/SceneWrangler.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace Quorvane {

using namespace Engine;

namespace {
GameManagerBase::MusicStopper& Stopper() {
  static GameManagerBase::MusicStopper stopper;
  return stopper;
}
}  // namespace

void GameManagerBase::SetMusicStopper(MusicStopper stopper) { Stopper() = std::move(stopper); }

void GameManagerBase::Awake() { _savePath = Files::Join(Paths::DataFolder(), _gameInfo.SaveFile); }

bool GameManagerBase::SaveExists() const { return !_savePath.empty() && Files::Exists(_savePath); }

void GameManagerBase::NewGame() {
  if (SaveExists()) Files::Delete(_savePath);
  ResetState();
  SaveGame();
  _gameInProgress = true;
}

bool GameManagerBase::LoadGame() {
  const auto text = Files::ReadAllText(_savePath);
  if (!text) {
    Log::Error("No saved game at {0}", _savePath);
    return false;
  }
  const Json::ReadResult result = StateFromText(*text);
  if (!result) {
    // Keep the damaged file for a look later, but out of the way of the next save and of
    // SaveExists, so the start page offers a new game instead of failing again.
    const std::string aside = _savePath + CorruptSuffix;
    // Frees the name for the move, so just the latest damaged file is kept.
    if (Files::Exists(aside)) Files::Delete(aside);
    const bool moved = Files::Move(_savePath, aside);
    Log::Error("Saved game {0} cannot be read ({1}); {2}", _savePath, result.Error,
               moved ? "moved aside to " + aside : std::string("it could not be moved aside"));
    return false;
  }
  _gameInProgress = true;
  return true;
}

void GameManagerBase::SaveGame() {
  if (_savePath.empty()) {
    Log::Error("Cannot save {0} before its manager is awake", _gameInfo.SceneName);
    return;
  }
  if (!Files::WriteAllText(_savePath, StateToText())) Log::Error("Saved game {0} cannot be written", _savePath);
}

void GameManagerBase::FinishGame() {
  // Cleared along with the file, so a later pause or quit does not write the finished game back.
  _gameInProgress = false;
  if (SaveExists()) Files::Delete(_savePath);
}

void GameManagerBase::ReturnToHub() {
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  if (!wrangler) {
    Log::Error("No scene loader to return to the hub from {0}", _gameInfo.SceneName);
    return;
  }
  // An active game already set is left alone; otherwise this one is registered before the return
  // starts.
  if (!wrangler->ActiveGame()) wrangler->SetActiveGame(_gameInfo);
  // Without an installed stopper the return goes ahead and the music is not touched.
  if (Stopper()) Stopper()(ReturnMusicFadeOut);
  wrangler->ReturnToHub();
}

void GameManagerBase::OnApplicationPause(bool) {
  if (_gameInProgress) SaveGame();
}

void GameManagerBase::OnApplicationQuit() {
  if (_gameInProgress) SaveGame();
}

}  // namespace Quorvane
