#pragma once
// The record of one running thief-chase game: what the saved-game file holds. The board is written
// out whole so a resumed game plays on the board it started on, even after a content update.
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/GameEnums.h"
#include "pilferwatch/model/GameParameters.h"
#include "pilferwatch/model/Thief.h"

namespace Quorvane::Pilferwatch {

struct PilferwatchGameState {
  ::Quorvane::Pilferwatch::GameDifficulty _difficulty = ::Quorvane::Pilferwatch::GameDifficulty::STANDARD;
  std::string _customDifficultyId;
  std::optional<::Quorvane::Pilferwatch::Thief> _thief;
  std::optional<GameBoard> _board;
  ::Quorvane::Pilferwatch::GameMode GameMode = ::Quorvane::Pilferwatch::GameMode::STANDARD;
  GameParameters Parameters;
  int CoopPathIndex = 0;
  int ThievesRemaining = 7;
  bool useKeypad = false;
  bool TurnActive = false;
  int TurnPlayerNumber = 0;
  int NumberOfPlayers = 0;
  bool IsArrest = false;
  bool IsThiefMoving = false;
  QV_FIELDS(_difficulty, _customDifficultyId, _thief, _board, GameMode, Parameters, CoopPathIndex, ThievesRemaining,
            useKeypad, TurnActive, TurnPlayerNumber, NumberOfPlayers, IsArrest, IsThiefMoving)

  ::Quorvane::Pilferwatch::GameDifficulty Difficulty() const { return _difficulty; }
  const std::string& CustomDifficultyId() const { return _customDifficultyId; }
  // Null until the state is initialised.
  ::Quorvane::Pilferwatch::Thief* Thief() { return _thief ? &*_thief : nullptr; }
  const ::Quorvane::Pilferwatch::Thief* Thief() const { return _thief ? &*_thief : nullptr; }
  GameBoard* Board() { return _board ? &*_board : nullptr; }
  const GameBoard* Board() const { return _board ? &*_board : nullptr; }

  // A new game: stores the choices, reads a new board from boardData and makes a new thief. A
  // board text that cannot be read leaves no board (logged by the board reader).
  void Initialize(::Quorvane::Pilferwatch::GameDifficulty difficulty, std::string customId,
                  ::Quorvane::Pilferwatch::GameMode mode, std::string_view boardData, GameParameters parameters);
  // A new board and a new thief; everything else stays.
  void Reset(std::string_view boardData);
};

}  // namespace Quorvane::Pilferwatch
