/*
 * Gives typed access to settings that are stored as enum names, and adjusts them for a new game.
 * Getters parse the stored text at each call and setters write the name back, so the strings stay
 * the only state.
 */
#include "pilferwatch/model/GameParameters.h"

#include "engine/base/Log.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;

namespace {

template <class E, class ParseFn>
E ReadEnum(const std::string& stored, ParseFn parse, E fallback, const char* field) {
  if (auto value = parse(stored)) return *value;
  // The stored text is left as it is, so each later read of the same bad value warns again.
  Log::Warning("Parameter {0} has unknown value \"{1}\"; using {2}", field, stored, EnumName(fallback));
  return fallback;
}

}  // namespace

Pilferwatch::TipStyle GameParameters::TipStyle() const {
  return ReadEnum(tipStyle, ParseTipStyle, Pilferwatch::TipStyle::EXACT, "tipStyle");
}

void GameParameters::SetTipStyle(Pilferwatch::TipStyle value) { tipStyle = EnumName(value); }

NewThiefArrivalType GameParameters::NewThiefArrival() const {
  return ReadEnum(newThiefStyle, ParseNewThiefArrivalType, NewThiefArrivalType::BUILDING, "newThiefStyle");
}

void GameParameters::SetNewThiefArrival(NewThiefArrivalType value) { newThiefStyle = EnumName(value); }

Pilferwatch::ClueBuildingFrequency GameParameters::ClueBuildingFrequency() const {
  return ReadEnum(showBuildingWithClue, ParseClueBuildingFrequency, Pilferwatch::ClueBuildingFrequency::ALWAYS,
                  "showBuildingWithClue");
}

void GameParameters::SetClueBuildingFrequency(Pilferwatch::ClueBuildingFrequency value) {
  showBuildingWithClue = EnumName(value);
}

std::string GameParameters::ApplySetupAdjustments() {
  // Read before the next line can change it: a "GAMEBOARD_CLASSIC" map with AMBIENT is switched to
  // BUILDING, yet the result is still "MODERN". Otherwise the stored sound category is returned.
  bool ambient = NewThiefArrival() == NewThiefArrivalType::AMBIENT;
  if (mapType == "GAMEBOARD_CLASSIC" && ambient) SetNewThiefArrival(NewThiefArrivalType::BUILDING);
  return ambient ? "MODERN" : soundCategory;
}

}  // namespace Quorvane::Pilferwatch
