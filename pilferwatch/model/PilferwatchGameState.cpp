/*
 * Starts or restarts the record of a running game: the choices are stored first, then the board is
 * read from text and a fresh thief is put in place.
 */
#include "pilferwatch/model/PilferwatchGameState.h"

#include <utility>

namespace Quorvane::Pilferwatch {

void PilferwatchGameState::Initialize(Pilferwatch::GameDifficulty difficulty, std::string customId,
                                      Pilferwatch::GameMode mode, std::string_view boardData,
                                      GameParameters parameters) {
  _difficulty = difficulty;
  _customDifficultyId = std::move(customId);
  GameMode = mode;
  Parameters = std::move(parameters);
  Reset(boardData);
}

void PilferwatchGameState::Reset(std::string_view boardData) {
  _board = GameBoard::FromText(boardData);
  // Discards an earlier thief together with its history.
  _thief.emplace();
}

}  // namespace Quorvane::Pilferwatch
