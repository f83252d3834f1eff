#pragma once
// One difficulty: board, clue presentation, win condition, sound set and the thief's behaviour.
#include <string>

#include "engine/base/Json.h"
#include "pilferwatch/model/GameEnums.h"
#include "pilferwatch/model/ThiefSettings.h"

namespace Quorvane::Pilferwatch {

struct GameParameters {
  std::string name;
  std::string tipStyle = "EXACT";
  std::string newThiefStyle = "BUILDING";
  std::string showBuildingWithClue = "ALWAYS";
  bool winConditionThieves = false;
  std::string mapType = "GAMEBOARD_STANDARD";
  std::string soundCategory = "MODERN";
  // A value member: copies never share the thief settings of their source.
  ThiefSettings thief;
  QV_FIELDS(name, tipStyle, newThiefStyle, showBuildingWithClue, winConditionThieves, mapType, soundCategory,
            thief)

  GameParameters() = default;
  GameParameters(const GameParameters&) = default;
  GameParameters& operator=(const GameParameters&) = default;
  void CopyFrom(const GameParameters& other) { *this = other; }
  bool operator==(const GameParameters&) const = default;

  // Views of the string fields. A stored string that is no name of its enumeration logs a
  // warning and reads as the constructor default.
  ::Quorvane::Pilferwatch::TipStyle TipStyle() const;
  void SetTipStyle(::Quorvane::Pilferwatch::TipStyle value);
  NewThiefArrivalType NewThiefArrival() const;
  void SetNewThiefArrival(NewThiefArrivalType value);
  ::Quorvane::Pilferwatch::ClueBuildingFrequency ClueBuildingFrequency() const;
  void SetClueBuildingFrequency(::Quorvane::Pilferwatch::ClueBuildingFrequency value);

  // Applied when a custom game starts or a saved game is loaded: the classic board has no
  // ambient arrivals. Returns the clue sound set to play ("MODERN" for an ambient set, whose
  // region sounds only that set has).
  std::string ApplySetupAdjustments();
};

}  // namespace Quorvane::Pilferwatch
