/*
 * Checks how the game parameters, the preset parameter sets and the thief's state travel between
 * objects and JSON text. Enumerations live in the parameters as text, so the setters write a name
 * and the getters interpret it on each read. The preset tests build on the same parsing: a set
 * holds JSON texts and turns one into a fresh parameter object per access. Log output is part of
 * the contract, so a CaptureLogSink has to exist before the call whose messages are counted.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "pilferwatch/model/GameParameters.h"
#include "pilferwatch/model/StandardParameters.h"
#include "pilferwatch/model/Thief.h"

using namespace Quorvane::Pilferwatch;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::LogLevel;
namespace Json = Quorvane::Engine::Json;

namespace {

// Returns the member names in iteration order, so comparing the result with a vector checks the
// order of writing as well as the set of names.
std::vector<std::string> Keys(const Json::Value& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

// Members missing from the text keep their initial values, including those of the nested thief
// settings. Changing a default changes what short texts like this one mean.
TEST(GameParametersJson, NameOnlyTextGivesTheDefaults) {
  auto p = Json::FromText<GameParameters>(R"({"name":"Mine"})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "Mine");
  EXPECT_EQ(p->TipStyle(), TipStyle::EXACT);
  EXPECT_EQ(p->NewThiefArrival(), NewThiefArrivalType::BUILDING);
  EXPECT_EQ(p->ClueBuildingFrequency(), ClueBuildingFrequency::ALWAYS);
  EXPECT_FALSE(p->winConditionThieves);
  EXPECT_EQ(p->mapType, "GAMEBOARD_STANDARD");
  EXPECT_EQ(p->soundCategory, "MODERN");
  const ThiefSettings& t = p->thief;
  EXPECT_EQ(t.stayProbability, 10);
  EXPECT_EQ(t.minTurnsBeforeExitingBuilding, 5);
  EXPECT_EQ(t.goThroughDoorProbability, 100);
  EXPECT_TRUE(t.tryNotToShortLoop);
  EXPECT_EQ(t.maxTurnsOnSameSpace, 2);
  EXPECT_TRUE(t.canRepeatCrimes);
  EXPECT_TRUE(t.attractedToAdjacentCrime);
  EXPECT_FALSE(t.resetCrimesOnBuildingExit);
  EXPECT_EQ(t.maxRetrack, 0);
  EXPECT_FALSE(t.canRideSubway);
  EXPECT_TRUE(t.canExitAtSameSubway);
  EXPECT_FALSE(t.alwaysUseSubway);
  EXPECT_EQ(t.runToSubwayRange, 0);
  EXPECT_EQ(t.runToSubwayProbability, 0);
  EXPECT_FALSE(t.canStayInDoorway);
  EXPECT_EQ(t.escapeArrestProbability, 0);
  EXPECT_TRUE(t.useMaleVoice);
}

// The setters store the enumerator's name, which is then written to JSON unchanged. Renaming an
// enumerator therefore changes the saved format.
TEST(GameParametersJson, MembersAreWrittenInOrderWithEnumerationNames) {
  GameParameters p;
  p.SetTipStyle(TipStyle::TWO_QUADRANTS);
  p.SetNewThiefArrival(NewThiefArrivalType::AMBIENT);
  p.SetClueBuildingFrequency(ClueBuildingFrequency::CRIME);
  EXPECT_EQ(p.tipStyle, "TWO_QUADRANTS");
  EXPECT_EQ(p.newThiefStyle, "AMBIENT");
  EXPECT_EQ(p.showBuildingWithClue, "CRIME");
  Json::Value json = Json::ToValue(p);
  // winConditionThieves is expected here although nothing sets it: unset members are still
  // written.
  EXPECT_EQ(Keys(json), (std::vector<std::string>{"name", "tipStyle", "newThiefStyle", "showBuildingWithClue",
                                                  "winConditionThieves", "mapType", "soundCategory", "thief"}));
  EXPECT_EQ(json["tipStyle"], "TWO_QUADRANTS");
  EXPECT_EQ(Keys(json["thief"]),
            (std::vector<std::string>{"name", "useMaleVoice", "stayProbability", "minTurnsBeforeExitingBuilding",
                                      "goThroughDoorProbability", "tryNotToShortLoop", "maxTurnsOnSameSpace",
                                      "canRepeatCrimes", "attractedToAdjacentCrime", "resetCrimesOnBuildingExit",
                                      "maxRetrack", "canRideSubway", "canExitAtSameSubway", "alwaysUseSubway",
                                      "runToSubwayRange", "runToSubwayProbability", "canStayInDoorway",
                                      "escapeArrestProbability"}));
  // The round trip compares whole objects, so a member that is written but not read back shows up
  // here once it differs from its default.
  auto back = Json::FromText<GameParameters>(Json::ToText(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
}

// Assigning the text checks nothing; the getter does. Matching is case-sensitive: "exact" is
// unknown, and its EXACT result comes from the default. Two reads of bad text give two warnings.
TEST(GameParameters, UnknownEnumerationTextReadsAsDefaultWithWarning) {
  GameParameters p;
  p.tipStyle = "exact";
  p.showBuildingWithClue = "SOMETIMES";
  CaptureLogSink log;
  EXPECT_EQ(p.TipStyle(), TipStyle::EXACT);
  EXPECT_EQ(p.ClueBuildingFrequency(), ClueBuildingFrequency::ALWAYS);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("SOMETIMES"));
}

TEST(GameParameters, CopiesNeverShareThiefSettings) {
  GameParameters source;
  source.name = "source";
  source.thief.stayProbability = 40;
  source.thief.canRideSubway = true;
  // Both ways of copying are covered: constructing from the source, and CopyFrom onto an object
  // that already exists.
  GameParameters copy(source);
  GameParameters other;
  other.CopyFrom(source);
  EXPECT_EQ(copy, source);
  EXPECT_EQ(other, source);
  // Changing the source after copying exposes shared state: its stay probability goes from 40 to 1
  // while both copies must keep 40.
  source.thief.stayProbability = 1;
  source.name = "changed";
  EXPECT_EQ(copy.thief.stayProbability, 40);
  EXPECT_EQ(other.thief.stayProbability, 40);
  EXPECT_EQ(copy.name, "source");
  ThiefSettings s;
  s.maxRetrack = 3;
  ThiefSettings t;
  t.CopyFrom(s);
  EXPECT_EQ(t.maxRetrack, 3);
}

// AMBIENT arrival is replaced by BUILDING on the classic board only, while CLASSIC sound gives way
// to MODERN for AMBIENT arrival on either board. In the first row both happen, so the sound has to
// be decided from the arrival as it was before the replacement.
TEST(GameParameters, SetupAdjustments) {
  struct Case {
    const char* map;
    NewThiefArrivalType arrival;
    const char* sound;
    NewThiefArrivalType expectArrival;
    const char* expectSound;
  } cases[] = {
      {"GAMEBOARD_CLASSIC", NewThiefArrivalType::AMBIENT, "CLASSIC", NewThiefArrivalType::BUILDING, "MODERN"},
      {"GAMEBOARD_CLASSIC", NewThiefArrivalType::BUILDING, "CLASSIC", NewThiefArrivalType::BUILDING, "CLASSIC"},
      {"GAMEBOARD_STANDARD", NewThiefArrivalType::AMBIENT, "CLASSIC", NewThiefArrivalType::AMBIENT, "MODERN"},
      {"GAMEBOARD_STANDARD", NewThiefArrivalType::BUILDING, "CLASSIC", NewThiefArrivalType::BUILDING, "CLASSIC"},
  };
  for (const auto& c : cases) {
    GameParameters p;
    p.mapType = c.map;
    p.SetNewThiefArrival(c.arrival);
    p.soundCategory = c.sound;
    // The sound to use is the return value, while the arrival is changed in the object itself, so
    // the getter must be read after this call.
    EXPECT_EQ(p.ApplySetupAdjustments(), c.expectSound) << c.map;
    EXPECT_EQ(p.NewThiefArrival(), c.expectArrival) << c.map;
  }
}

TEST(StandardParameters, EveryAccessParsesANewObject) {
  // The texts are passed in the order classic, standard, intermediate, advanced.
  StandardParameters sets(R"({"name":"C","mapType":"GAMEBOARD_CLASSIC"})", R"({"name":"S"})",
                          R"({"name":"I","thief":{"canRideSubway":true}})", R"({"name":"A"})");
  GameParameters a = sets.Standard();
  GameParameters b = sets.Standard();
  a.thief.stayProbability = 99;
  a.name = "changed";
  EXPECT_EQ(b.name, "S");
  // A third access still gives 10 after the first object was set to 99, so callers may alter what
  // they receive.
  EXPECT_EQ(sets.Standard().thief.stayProbability, 10);
  EXPECT_EQ(sets.Classic().mapType, "GAMEBOARD_CLASSIC");
  EXPECT_TRUE(sets.Intermediate().thief.canRideSubway);
  EXPECT_EQ(sets.ForDifficulty(GameDifficulty::ADVANCED).name, "A");
  // CUSTOM has no text of its own and yields default parameters.
  EXPECT_EQ(sets.ForDifficulty(GameDifficulty::CUSTOM), GameParameters());
}

// Parsing happens on access, which is why the sink can be created after the constructor and still
// see both errors. "{" is cut off, and "[]" is valid JSON but not an object; either way the caller
// gets usable defaults instead of a failure.
TEST(StandardParameters, BrokenTextIsLoggedAndGivesDefaults) {
  StandardParameters sets("{", "", "[]", "{}");
  CaptureLogSink log;
  EXPECT_EQ(sets.Classic(), GameParameters());
  EXPECT_EQ(sets.Intermediate(), GameParameters());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(ThiefJson, SavedFormAndDefaults) {
  Thief fresh;
  EXPECT_EQ(Json::ToText(fresh), R"({"CurrentTile":0,"CorrectBuilding":0,"AltBuilding":0,"RunningToSubway":false,)"
                                 R"("History":[],"CrimeTurns":[],"SubwayTurns":[],"settings":null})");
  // CrimeTurns and SubwayTurns hold indexes into History: the crime is at 211 (index 0) and the
  // ride ends at 512 (index 2).
  Thief thief;
  thief.CurrentTile = 512;
  thief.CorrectBuilding = 2;
  thief.AltBuilding = 3;
  thief.RunningToSubway = true;
  thief.History = {211, 212, 512};
  thief.CrimeTurns = {0};
  thief.SubwayTurns = {2};
  thief.settings = ThiefSettings();
  thief.settings->stayProbability = 33;
  std::string text = Json::ToText(thief);
  auto back = Json::FromText<Thief>(text);
  ASSERT_TRUE(back);
  // Comparing the texts covers all written members at once.
  EXPECT_EQ(Json::ToText(*back), text);
  ASSERT_TRUE(back->settings);
  EXPECT_EQ(back->settings->stayProbability, 33);
  EXPECT_EQ(back->History, thief.History);
}
