/*
 * Holds the numbers and switches that describe how one thief moves, stays put, repeats crimes,
 * rides the subway and escapes arrest. It is a plain value with no logic of its own: Thief carries
 * an optional copy, and the field list ties the members to their JSON form. Copying and comparing
 * cover the whole record, the name included.
 */
#pragma once
// The thief's behaviour model: the knobs that the movement engine reads every turn.
#include <string>

#include "engine/base/Json.h"

namespace Quorvane::Pilferwatch {

struct ThiefSettings {
  // Presets offered by the custom difficulty editor; 100 is the always-preset.
  static constexpr int STAY_RARELY = 10;
  static constexpr int GO_THROUGH_DOOR_OFTEN = 75;
  static constexpr int SUBWAY_RARELY = 10;
  static constexpr int SUBWAY_SOMETIMES = 25;
  static constexpr int ESCAPE_RARELY = 20;

  std::string name;
  bool useMaleVoice = true;
  // Out of 100, like the other probabilities here, where 100 means always.
  int stayProbability = 10;
  int minTurnsBeforeExitingBuilding = 5;
  int goThroughDoorProbability = 100;
  bool tryNotToShortLoop = true;
  int maxTurnsOnSameSpace = 2;  // negative: never stays
  bool canRepeatCrimes = true;
  bool attractedToAdjacentCrime = true;
  bool resetCrimesOnBuildingExit = false;
  int maxRetrack = 0;
  bool canRideSubway = false;
  bool canExitAtSameSubway = true;
  bool alwaysUseSubway = false;
  int runToSubwayRange = 0;
  int runToSubwayProbability = 0;
  bool canStayInDoorway = false;
  int escapeArrestProbability = 0;
  // A new member must be added to this list as well, or JSON will not carry it; the defaulted copy
  // and comparison pick it up by themselves.
  QV_FIELDS(name, useMaleVoice, stayProbability, minTurnsBeforeExitingBuilding, goThroughDoorProbability,
            tryNotToShortLoop, maxTurnsOnSameSpace, canRepeatCrimes, attractedToAdjacentCrime,
            resetCrimesOnBuildingExit, maxRetrack, canRideSubway, canExitAtSameSubway, alwaysUseSubway,
            runToSubwayRange, runToSubwayProbability, canStayInDoorway, escapeArrestProbability)

  ThiefSettings() = default;
  ThiefSettings(const ThiefSettings&) = default;
  ThiefSettings& operator=(const ThiefSettings&) = default;
  void CopyFrom(const ThiefSettings& other) { *this = other; }
  bool operator==(const ThiefSettings&) const = default;
};

}  // namespace Quorvane::Pilferwatch
