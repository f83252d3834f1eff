#pragma once
// The life of a thief-chase game apart from its saved-game file: the mode chosen for the next
// game, starting it from a named or custom difficulty, resuming a loaded one, placing each new
// thief and resetting the board after an arrest. The game manager holds one and lends it the
// saved-game file through GameStateHost.
#include <string>
#include <string_view>
#include <vector>

#include "pilferwatch/game/DifficultySelection.h"
#include "pilferwatch/game/SoundLibrary.h"
#include "pilferwatch/model/CustomDifficultyManager.h"
#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/PilferwatchGameState.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "pilferwatch/model/StandardParameters.h"

namespace Quorvane::Pilferwatch {

// What the lifecycle needs from whoever keeps the saved game.
class GameStateHost {
 public:
  virtual ~GameStateHost() = default;
  // The running game's state; null when there is none.
  virtual PilferwatchGameState* GameState() = 0;
  // Drops any old save, makes a fresh default state, saves it; the game is then in progress.
  virtual void BeginNewGame() = 0;
  virtual void SaveGame() = 0;
};

// The scene's content: board catalogue, named difficulties and escape paths.
struct PilferwatchContent {
  BoardCatalogue Boards;
  StandardParameters DefaultDifficulties;
  std::string CoopPathData;  // JSON of a CoopPathSpec
};

class PilferwatchGameLifecycle {
 public:
  // Host and sound library are not owned and must outlive the lifecycle; the sound library may
  // be null (no sound set is then activated).
  // Custom profiles come from CustomDifficultyManager::Instance() unless a store is given.
  PilferwatchGameLifecycle(GameStateHost& host, PilferwatchContent content, SoundLibrary* soundLibrary,
                           const CustomDifficultyManager* customDifficulties = nullptr);
  PilferwatchGameLifecycle(const PilferwatchGameLifecycle&) = delete;
  PilferwatchGameLifecycle& operator=(const PilferwatchGameLifecycle&) = delete;

  // The mode of the game being set up or played.
  ::Quorvane::Pilferwatch::GameMode GameMode() const { return _gameMode; }
  bool UseKeypad() const { return _useKeypad; }

  // Remembers the choices of the mode page; starts nothing.
  void NewGame(::Quorvane::Pilferwatch::GameMode mode, bool useKeypad);
  // There is no game without a mode: only logs.
  void NewGame();
  // A named set as shipped: no setup adjustments. CUSTOM starts on default parameters.
  void StartGame(GameDifficulty difficulty);
  // The parameters become the game's, after the setup adjustments.
  void StartCustomGame(GameParameters parameters, std::string customId);
  // Resumes the state the host has just read from its save file: adjustments, sound set, mode
  // and the escape path of the cooperative modes.
  void GameLoaded();
  // A new board and a new thief after an arrest; the rest of the state stays. Not saved here.
  void ResetBoard();
  // Places a new thief by the mode: on a crime space, at the start of a random escape path, or
  // not at all (the thief player places it).
  void StartNewThief();
  void SetThiefParameters(const ThiefSettings& settings);
  // Logs every bad step of the path as one error; true when it is sound.
  bool ValidateCoopPath(int pathIdx, const std::vector<int>& path);

  std::vector<std::string> AvailableBoards() const { return _content.Boards.AvailableBoards(); }
  std::string BoardData(std::string_view boardType) const { return _content.Boards.BoardData(boardType); }
  // Checks the running game's board; nothing without one.
  void ValidateConnections();
  const StandardParameters& DefaultDifficulties() const { return _content.DefaultDifficulties; }

  GameDifficulty CurrentDifficulty() const { return _selection.CurrentDifficulty(); }
  GameParameters CurrentParameters() const { return _selection.CurrentParameters(); }
  std::string CurrentDifficultyText() const { return _selection.CurrentDifficultyText(); }

  // The movement engine and clue queries on the running game's board and thief (an empty board
  // and thief outside a game).
  PilferwatchModel& Model();
  const std::vector<int>& CoopPath() const { return _model.CoopPath(); }
  bool LogDecisionProcess = false;

 private:
  // Both start operations from the base's fresh state on.
  void BeginGame(GameDifficulty difficulty, std::string customId, std::string_view boardText,
                 GameParameters parameters);
  void ActivateSoundSet(const std::string& name);
  // The escape paths, parsed; false (logged) when the data yields no object.
  bool ReadEscapePaths(std::vector<std::vector<int>>& paths) const;

  GameStateHost& _host;
  PilferwatchContent _content;
  SoundLibrary* _soundLibrary;
  DifficultySelection _selection;
  ::Quorvane::Pilferwatch::GameMode _gameMode = ::Quorvane::Pilferwatch::GameMode::STANDARD;
  bool _useKeypad = false;
  // Stand-ins while there is no game, so the model always has something to point at.
  GameBoard _noBoard;
  Thief _noThief;
  PilferwatchModel _model;
};

}  // namespace Quorvane::Pilferwatch
