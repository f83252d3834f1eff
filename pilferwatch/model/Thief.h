#pragma once
// The hidden thief: where it is, where it has been, and the behaviour in force. Saved with the game.
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "pilferwatch/model/ThiefSettings.h"

namespace Quorvane::Pilferwatch {

struct Thief {
  int CurrentTile = 0;
  int CorrectBuilding = 0;
  int AltBuilding = 0;
  bool RunningToSubway = false;
  std::vector<int> History;      // one entry per turn, the last one is CurrentTile
  std::vector<int> CrimeTurns;   // History indexes of crime moves, ascending
  std::vector<int> SubwayTurns;  // History indexes of moves that arrived by subway, ascending
  std::optional<ThiefSettings> settings;
  QV_FIELDS(CurrentTile, CorrectBuilding, AltBuilding, RunningToSubway, History, CrimeTurns, SubwayTurns, settings)
};

}  // namespace Quorvane::Pilferwatch
