#pragma once
// The single game manager of the thief-chase scene: the saved game of the base, plus the board
// catalogue, the named difficulties, the movement engine and clue queries, and the life of a
// game (mode, start, load, new thief, end). Pages reach it through Instance().
//
// The scene object that carries it also carries the scene's strings (Core::SceneStrings) and its
// clue sounds (PilferwatchSounds), added before the manager so it finds them when it wakes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "pilferwatch/game/PilferwatchGameLifecycle.h"
#include "pilferwatch/game/SoundLibrary.h"
#include "pilferwatch/model/PilferwatchGameState.h"

namespace Quorvane::Pilferwatch {

// The clue sound library as a component of the scene object, stepped once per frame.
class PilferwatchSounds final : public Engine::Component {
 public:
  explicit PilferwatchSounds(std::unique_ptr<::Quorvane::Pilferwatch::SoundLibrary> library)
      : _library(std::move(library)) {}
  // Null when no sounds could be read.
  ::Quorvane::Pilferwatch::SoundLibrary* Library() const { return _library.get(); }

 protected:
  void Update() override;

 private:
  std::unique_ptr<::Quorvane::Pilferwatch::SoundLibrary> _library;
};

class PilferwatchGameManager final : public GameManager<PilferwatchGameState> {
 public:
  static constexpr const char* SceneName = "Pilferwatch";
  static constexpr const char* BundleName = "pilferwatch";
  static constexpr const char* DefaultSaveFile = "Pilferwatch.json";

  // The game as the hub describes it when it launches the scene directly.
  static ::Quorvane::GameInfo DefaultGameInfo();

  // Custom profiles come from CustomDifficultyManager::Instance() unless a store is given (not
  // owned; it must outlive the manager).
  explicit PilferwatchGameManager(PilferwatchContent content, ::Quorvane::GameInfo gameInfo = DefaultGameInfo(),
                                  const CustomDifficultyManager* customDifficulties = nullptr);
  ~PilferwatchGameManager() override;

  // The live manager, or null.
  static PilferwatchGameManager* Instance();

  ::Quorvane::Pilferwatch::GameMode GameMode() const { return _lifecycle->GameMode(); }
  ::Quorvane::Pilferwatch::SoundLibrary* SoundLibrary() const { return _soundLibrary; }

  // --- lifecycle ---
  void NewGame(::Quorvane::Pilferwatch::GameMode mode, bool useKeypad);
  // There is no game without a mode: only logs.
  void NewGame() override;
  void StartGame(GameDifficulty difficulty);
  void StartCustomGame(GameParameters parameters, std::string customId);
  // The base's load, then the resumed game's adjustments, sound set, mode and escape path.
  bool LoadGame() override;
  // The game is over: its save is deleted.
  void EndGame();
  void ResetBoard();
  void StartNewThief();
  void SetThiefParameters(const ThiefSettings& settings);
  bool ValidateCoopPath(int pathIdx, const std::vector<int>& path);

  // --- boards and difficulties ---
  std::vector<std::string> AvailableBoards() const { return _lifecycle->AvailableBoards(); }
  std::string BoardData(std::string_view boardType) const { return _lifecycle->BoardData(boardType); }
  void ValidateConnections() { _lifecycle->ValidateConnections(); }
  const StandardParameters& DefaultDifficulties() const { return _lifecycle->DefaultDifficulties(); }
  GameDifficulty CurrentDifficulty() const { return _lifecycle->CurrentDifficulty(); }
  GameParameters CurrentParameters() const { return _lifecycle->CurrentParameters(); }
  std::string CurrentDifficultyText() const { return _lifecycle->CurrentDifficultyText(); }

  // --- movement engine ---
  int MoveThief() { return Model().MoveThief(); }
  void MoveTo(int tileId) { Model().MoveTo(tileId); }
  int ThiefLocation() { return Model().ThiefLocation(); }
  bool IsCrimeAvailableAtTile(int tileId) { return Model().IsCrimeAvailableAtTile(tileId); }
  bool HasCommittedCrimeSinceLastSubwayRide() { return Model().HasCommittedCrimeSinceLastSubwayRide(); }
  bool IsDestinationThroughDoorway(int source, int door, int destination) {
    return Model().IsDestinationThroughDoorway(source, door, destination);
  }
  int TurnsSinceTile(int tileId) { return Model().TurnsSinceTile(tileId); }
  bool IsTileOnStreet(int tileId) { return Model().IsTileOnStreet(tileId); }
  bool FindNearestSubway(int start, int maxDistance, int& distance, int& station, std::vector<int>& path) {
    return Model().FindNearestSubway(start, maxDistance, distance, station, path);
  }
  void SelectRandomAltBuilding() { Model().SelectRandomAltBuilding(); }

  // --- clue and decoy queries ---
  void LastMoveSoundCategories(std::vector<std::string>& list) { Model().LastMoveSoundCategories(list); }
  int LastCrimeLocation() { return Model().LastCrimeLocation(); }
  int GetNonStayTurnOffset(int turnsBack) { return Model().GetNonStayTurnOffset(turnsBack); }
  int FindAltThiefLocation(bool useAltBuilding) { return Model().FindAltThiefLocation(useAltBuilding); }
  std::optional<std::string> FindThiefRegion() { return Model().FindThiefRegion(); }
  bool IsCoopModeLost() { return Model().IsCoopModeLost(); }

  // The active escape path of the cooperative and solo modes.
  const std::vector<int>& CoopPath() const { return _lifecycle->CoopPath(); }
  // Writes the thief's reasoning to the log.
  bool LogDecisionProcess() const { return _lifecycle->LogDecisionProcess; }
  void SetLogDecisionProcess(bool enabled) { _lifecycle->LogDecisionProcess = enabled; }

  // The movement engine on the running game's board and thief.
  PilferwatchModel& Model() { return _lifecycle->Model(); }

 protected:
  // The base's save path, then Instance, the scene's strings and its sound library.
  void Awake() override;
  void OnDestroy() override;

 private:
  // Lends the lifecycle the base's state and save file.
  class Host final : public GameStateHost {
   public:
    explicit Host(PilferwatchGameManager& manager) : _manager(manager) {}
    PilferwatchGameState* GameState() override { return &_manager.GameState(); }
    void BeginNewGame() override { _manager.GameManagerBase::NewGame(); }
    void SaveGame() override { _manager.SaveGame(); }

   private:
    PilferwatchGameManager& _manager;
  };
  // A lifecycle on the current sound library that keeps the chosen mode.
  void MakeLifecycle();

  Host _host{*this};
  PilferwatchContent _content;
  const CustomDifficultyManager* _customDifficulties;
  ::Quorvane::Pilferwatch::SoundLibrary* _soundLibrary = nullptr;
  std::unique_ptr<PilferwatchGameLifecycle> _lifecycle;
};

}  // namespace Quorvane::Pilferwatch
