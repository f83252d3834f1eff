#pragma once
// The base of every game scene's manager: owns the game's state record and its saved-game file,
// knows whether a game is in progress, saves when the app is paused, resumed or quits during a
// game, and leads back to the hub. It is the only place a game's state meets storage.
//
// A derived manager that overrides Awake calls GameManagerBase::Awake first.
#include <functional>
#include <string>

#include "core/GameInfo.h"
#include "engine/base/Json.h"
#include "engine/core/Object.h"

namespace Quorvane {

class GameManagerBase : public Engine::Component {
 public:
  static constexpr float ReturnMusicFadeOut = 0.25f;
  static constexpr const char* CorruptSuffix = ".corrupt";

  // How leaving a game stops its music (the audio service installs it; the core cannot see it).
  using MusicStopper = std::function<void(float fadeOut)>;
  static void SetMusicStopper(MusicStopper stopper);

  const ::Quorvane::GameInfo& GameInfo() const { return _gameInfo; }
  bool GameInProgress() const { return _gameInProgress; }
  void SetGameInProgress(bool inProgress) { _gameInProgress = inProgress; }
  bool SaveExists() const;
  const std::string& SavePath() const { return _savePath; }

  // Drops any old save, starts from a fresh default state and saves it; the game is in progress.
  virtual void NewGame();
  // Reads the saved game into the state. False when there is no save or it cannot be read; an
  // unreadable save is moved aside to "<save>.corrupt" (logged) so the caller can offer a new game,
  // and the state and progress flag stay as they were.
  virtual bool LoadGame();
  // Writes the state over the save file (atomically: a crash keeps the previous save).
  virtual void SaveGame();
  virtual void StartGame() {}

  // The game is over: no longer in progress, and its save is deleted.
  void FinishGame();
  // Makes this game the active one if the scene was opened directly, fades the music out and
  // asks the scene loader for the hub. Does not save.
  void ReturnToHub();

 protected:
  explicit GameManagerBase(::Quorvane::GameInfo gameInfo) : _gameInfo(std::move(gameInfo)) {}

  // Sets the save path.
  void Awake() override;
  // Both going to the background and coming back save a running game.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  virtual std::string StateToText() const = 0;
  virtual Engine::Json::ReadResult StateFromText(const std::string& text) = 0;
  virtual void ResetState() = 0;

 private:
  ::Quorvane::GameInfo _gameInfo;
  std::string _savePath;
  bool _gameInProgress = false;
};

// TState is a record with a JSON form (QV_FIELDS) and a constructor without arguments.
template <class TState>
class GameManager : public GameManagerBase {
 public:
  // Never null: a default state from the moment the manager exists.
  TState& GameState() { return _gameState; }
  const TState& GameState() const { return _gameState; }

 protected:
  explicit GameManager(::Quorvane::GameInfo gameInfo) : GameManagerBase(std::move(gameInfo)) {}

  std::string StateToText() const override { return Engine::Json::ToText(_gameState); }
  Engine::Json::ReadResult StateFromText(const std::string& text) override {
    TState read{};
    auto result = Engine::Json::FromTextOverwrite(text, read);
    if (result) _gameState = std::move(read);
    return result;
  }
  void ResetState() override { _gameState = TState{}; }

 private:
  TState _gameState{};
};

}  // namespace Quorvane
