#pragma once
// The thief-chase rules on one board and one thief: the thief's movement, the record of its
// moves, and the read-only questions that clues, tips and decoys are built from. The game
// manager holds one and exposes these operations under the same names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/GameEnums.h"
#include "pilferwatch/model/Thief.h"

namespace Quorvane::Pilferwatch {

class PilferwatchModel {
 public:
  // Redraws of a subway destination that may not be the starting station; with a second
  // station available the chance of reaching this bound is below 1e-9.
  static constexpr int MaxSubwayRedraws = 64;
  static constexpr int MaxPickAttempts = 30;

  // The board and the thief are not owned; both must outlive the model or be replaced first.
  PilferwatchModel(const GameBoard& board, Thief& thief, GameMode mode = GameMode::STANDARD);

  void SetBoard(const GameBoard& board) { _board = &board; }
  void SetThief(Thief& thief) { _thief = &thief; }
  const GameBoard& Board() const { return *_board; }
  Thief& CurrentThief() { return *_thief; }
  const Thief& CurrentThief() const { return *_thief; }
  GameMode Mode() const { return _gameMode; }
  void SetMode(GameMode mode) { _gameMode = mode; }
  // The escape path of the cooperative and solo modes.
  void SetCoopPath(std::vector<int> path) { _coopPath = std::move(path); }
  const std::vector<int>& CoopPath() const { return _coopPath; }

  // Writes the thief's reasoning to the log as information messages.
  bool LogDecisionProcess = false;

  // --- movement ---
  // One turn; adds one History entry (none at the end of an escape path) and returns CurrentTile.
  int MoveThief();
  // Records a move onto a space: buildings, crime and history.
  void MoveTo(int tileId);
  int ThiefLocation() const { return _thief->CurrentTile; }
  bool IsCrimeAvailableAtTile(int tileId) const;
  // False while no crime is recorded.
  bool HasCommittedCrimeSinceLastSubwayRide() const;
  bool IsDestinationThroughDoorway(int source, int door, int destination) const;
  int TurnsSinceTile(int tileId) const;
  bool IsTileOnStreet(int tileId) const;
  bool FindNearestSubway(int start, int maxDistance, int& distance, int& station, std::vector<int>& path) const;
  void SelectRandomAltBuilding();

  // --- clue and decoy queries ---
  void LastMoveSoundCategories(std::vector<std::string>& list) const;
  // The newest crime's space; 0 (logged) when there is none.
  int LastCrimeLocation() const;
  int GetNonStayTurnOffset(int turnsBack) const;
  int FindAltThiefLocation(bool useAltBuilding);
  std::optional<std::string> FindThiefRegion();
  bool IsCoopModeLost() const;

  // Replaces the thief by a new one placed as a new game places it: on a random crime space
  // (standard, retro) or at the start of a random escape path (cooperative, solo; every path is
  // validated first); a one-vs-many thief is left unplaced for its player. Returns the chosen
  // path index, or -1.
  int PlaceNewThief(const ThiefSettings& settings, const std::vector<std::vector<int>>& escapePaths = {});

  // Logs every bad step of an escape path as one error; true when the path is sound.
  bool ValidateCoopPath(int pathIdx, const std::vector<int>& path) const;

 private:
  int MoveAlongCoopPath();
  int MoveFreely();
  // Draws among every neighbour that is on the board; stays (logged) when there is none.
  int MoveToAnyNeighbour(const BoardTile& cur, bool afterAttempts);

  template <class... Args>
  void Decide(std::string_view format, const Args&... args) const {
    if (LogDecisionProcess) Engine::Log::Info(format, args...);
  }

  const GameBoard* _board;
  Thief* _thief;
  GameMode _gameMode;
  std::vector<int> _coopPath;
};

}  // namespace Quorvane::Pilferwatch
