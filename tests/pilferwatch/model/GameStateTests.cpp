/*
 * Checks PilferwatchGameState, the record a saved game is written from: its defaults, the names
 * and order of its JSON members, the round trip through text, and what Initialize and Reset
 * replace. Boards are made in code and turned into JSON text, since the state takes its board as
 * text. PlayedState fills a state with values unlike the defaults, so a member lost on the way
 * cannot pass unnoticed. Board and thief are null until Initialize creates them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "pilferwatch/model/PilferwatchGameState.h"
#include "tests/pilferwatch/model/TestBoards.h"

using namespace Quorvane::Pilferwatch;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::LogLevel;
namespace Json = Quorvane::Engine::Json;

namespace {

// Two buildings joined by a street; crimes on 101 and 202.
std::string SmallBoardText(const std::string& name = "small") {
  // Each row holds an id, a type, the connections and optionally the regions. A connection is
  // listed on one side only and MakeBoard adds the way back: 102 lists just 500 here but ends up
  // connected to 101 and 500.
  GameBoard board = Testing::MakeBoard({{101, "FLOOR", {102}, {"PARK"}},
                                        {102, "DOOR", {500}},
                                        {500, "STREET", {201}, {"PARK", "HARBOR"}},
                                        {201, "DOOR", {202}},
                                        {202, "FLOOR", {}, {"HARBOR"}}},
                                       {101, 202});
  board.Name = name;
  return Json::ToText(board);
}

std::string OtherBoardText() {
  // Shares no space id with the small board, so a lookup that finds 301 proves which board is in
  // use.
  GameBoard board = Testing::MakeBoard({{301, "FLOOR", {302}}, {302, "WINDOW", {}}}, {301});
  board.Name = "other";
  return Json::ToText(board);
}

// Keeps the order in which the object iterates. The order check below works only because
// Json::Value keeps members as they were read; a type that sorts its keys would not give
// "_difficulty" before "_customDifficultyId".
std::vector<std::string> MemberNames(const Json::Value& object) {
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

// A state as a game in the middle of play would hold it.
PilferwatchGameState PlayedState() {
  // A member added to the state should get a value here that differs from its default, or the
  // round trip could lose it without failing.
  PilferwatchGameState state;
  GameParameters parameters;
  parameters.name = "Night shift";
  parameters.SetTipStyle(TipStyle::TWO_QUADRANTS);
  parameters.thief.stayProbability = 33;
  parameters.thief.canRideSubway = true;
  state.Initialize(GameDifficulty::ADVANCED, "profile-7", GameMode::COOPERATIVE, SmallBoardText(), parameters);
  // Thief() is null before Initialize, so this has to come after it. The reference changes the
  // thief held by the state.
  Thief& thief = *state.Thief();
  thief.CurrentTile = 102;
  thief.CorrectBuilding = 1;
  thief.AltBuilding = 2;
  // The repeated 102 stands for a turn spent in place; the history keeps duplicates.
  thief.History = {101, 102, 102};
  thief.CrimeTurns = {0};
  thief.settings = parameters.thief;
  state.CoopPathIndex = 2;
  state.ThievesRemaining = 4;
  state.useKeypad = true;
  state.TurnActive = true;
  state.TurnPlayerNumber = 3;
  state.NumberOfPlayers = 5;
  state.IsArrest = true;
  state.IsThiefMoving = true;
  return state;
}

}  // namespace

TEST(GameState, DefaultsAreThoseOfANewRecord) {
  PilferwatchGameState state;
  EXPECT_EQ(state.Difficulty(), GameDifficulty::STANDARD);
  EXPECT_EQ(state.CustomDifficultyId(), "");
  // Code that is handed a new state must check both pointers before using them.
  EXPECT_EQ(state.Thief(), nullptr);
  EXPECT_EQ(state.Board(), nullptr);
  EXPECT_EQ(state.GameMode, GameMode::STANDARD);
  EXPECT_EQ(state.Parameters, GameParameters());
  EXPECT_EQ(state.CoopPathIndex, 0);
  EXPECT_EQ(state.ThievesRemaining, 7);
  EXPECT_FALSE(state.useKeypad);
  EXPECT_FALSE(state.TurnActive);
  EXPECT_EQ(state.TurnPlayerNumber, 0);
  EXPECT_EQ(state.NumberOfPlayers, 0);
  EXPECT_FALSE(state.IsArrest);
  EXPECT_FALSE(state.IsThiefMoving);
}

TEST(GameState, SavedMembersAreNamedAndOrderedAsTheSaveFileExpects) {
  const std::vector<std::string> expected = {
      "_difficulty",   "_customDifficultyId", "_thief",           "_board",    "GameMode",
      "Parameters",    "CoopPathIndex",       "ThievesRemaining", "useKeypad", "TurnActive",
      "TurnPlayerNumber", "NumberOfPlayers",  "IsArrest",         "IsThiefMoving"};
  // Covers a state without board and thief and one with both, because the member list must be the
  // same either way.
  for (const auto& state : {PilferwatchGameState(), PlayedState()}) {
    Json::Value json;
    ASSERT_TRUE(Json::Parse(Json::ToText(state, true), json));
    EXPECT_EQ(MemberNames(json), expected);
  }

  Json::Value json;
  ASSERT_TRUE(Json::Parse(Json::ToText(PlayedState()), json));
  // Enumerations are written as their numbers.
  EXPECT_EQ(json["_difficulty"], 2);
  // COOPERATIVE is saved as 2, so giving an enumerator another number would change what existing
  // saves mean. The tip style inside Parameters is saved as text and does not depend on its
  // number.
  EXPECT_EQ(json["GameMode"], 2);
  EXPECT_EQ(json["_customDifficultyId"], "profile-7");
  EXPECT_EQ(json["Parameters"]["tipStyle"], "TWO_QUADRANTS");
  EXPECT_EQ(json["_thief"]["History"], Json::Value::parse("[101, 102, 102]"));
  EXPECT_EQ(json["_board"]["Tiles"].size(), 5u);

  Json::Value fresh;
  ASSERT_TRUE(Json::Parse(Json::ToText(PilferwatchGameState()), fresh));
  // An absent thief or board is written as null and not left out, which keeps the member list
  // fixed.
  EXPECT_TRUE(fresh["_thief"].is_null());
  EXPECT_TRUE(fresh["_board"].is_null());
  EXPECT_EQ(fresh["ThievesRemaining"], 7);
}

TEST(GameState, RoundTripKeepsEveryMember) {
  const PilferwatchGameState saved = PlayedState();
  const std::string text = Json::ToText(saved);
  std::string error;
  // The error text is passed along so that a failed read says why.
  auto loaded = Json::FromText<PilferwatchGameState>(text, &error);
  ASSERT_TRUE(loaded) << error;

  EXPECT_EQ(loaded->Difficulty(), GameDifficulty::ADVANCED);
  EXPECT_EQ(loaded->CustomDifficultyId(), "profile-7");
  EXPECT_EQ(loaded->GameMode, GameMode::COOPERATIVE);
  EXPECT_EQ(loaded->Parameters, saved.Parameters);
  EXPECT_EQ(loaded->CoopPathIndex, 2);
  EXPECT_EQ(loaded->ThievesRemaining, 4);
  EXPECT_TRUE(loaded->useKeypad);
  EXPECT_TRUE(loaded->TurnActive);
  EXPECT_EQ(loaded->TurnPlayerNumber, 3);
  EXPECT_EQ(loaded->NumberOfPlayers, 5);
  EXPECT_TRUE(loaded->IsArrest);
  EXPECT_TRUE(loaded->IsThiefMoving);
  ASSERT_NE(loaded->Thief(), nullptr);
  EXPECT_EQ(loaded->Thief()->CurrentTile, 102);
  EXPECT_EQ(loaded->Thief()->History, (std::vector<int>{101, 102, 102}));
  EXPECT_EQ(loaded->Thief()->CrimeTurns, std::vector<int>{0});
  // The settings are optional in a thief, so their presence is checked before they are read.
  ASSERT_TRUE(loaded->Thief()->settings);
  EXPECT_EQ(loaded->Thief()->settings->stayProbability, 33);
  // Writing the loaded state again gives the same text: nothing was lost or reordered.
  EXPECT_EQ(Json::ToText(*loaded), text);
}

TEST(GameState, SavedGameHoldsTheWholeBoardAndRebuildsItsLookupsWhenRead) {
  const std::string text = Json::ToText(PlayedState());

  // Read over a state whose board lookups were built for another board.
  PilferwatchGameState state;
  state.Initialize(GameDifficulty::STANDARD, "", GameMode::STANDARD, OtherBoardText(), {});
  ASSERT_NE(state.Board()->GetTile(301), nullptr);
  // This and the lookup above make the old board build its lookups before the new text is read
  // over it. Without them, lookups left over from the old board could not be noticed.
  ASSERT_EQ(state.Board()->TilesForBuilding(3).size(), 2u);
  ASSERT_TRUE(Json::FromTextOverwrite(text, state));

  const GameBoard* board = state.Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Name, "small");
  // Would still find the old space if the lookups were not rebuilt along with the tiles.
  EXPECT_EQ(board->GetTile(301), nullptr);
  ASSERT_NE(board->GetTile(500), nullptr);
  EXPECT_EQ(board->GetTile(500)->RegionCategories, (std::vector<std::string>{"PARK", "HARBOR"}));
  EXPECT_EQ(board->TypeOf(201), TileType::DOOR);
  EXPECT_TRUE(board->TilesForBuilding(3).empty());
  // Spaces are grouped by the hundreds of their id, so building 2 has 201 and 202, and 500 is in
  // none of the buildings.
  EXPECT_EQ(board->TilesForBuilding(2), (std::vector<int>{201, 202}));
  EXPECT_EQ(board->CrimeLocationList(), (std::vector<int>{101, 202}));
  EXPECT_EQ(board->GetTile(102)->ConnectedTiles, (std::vector<int>{101, 500}));
}

TEST(GameState, InitializeStoresTheChoicesWithANewBoardAndThief) {
  PilferwatchGameState state;
  // Set beforehand to show that Initialize leaves the count alone; whoever starts a new game has
  // to set it.
  state.ThievesRemaining = 2;
  GameParameters parameters;
  parameters.name = "mine";
  // Names another board than the text passed below. The board comes from the text; mapType is only
  // stored.
  parameters.mapType = "GAMEBOARD_CLASSIC";
  state.Initialize(GameDifficulty::CUSTOM, "abc", GameMode::ONEVSMANY, SmallBoardText(), parameters);

  EXPECT_EQ(state.Difficulty(), GameDifficulty::CUSTOM);
  EXPECT_EQ(state.CustomDifficultyId(), "abc");
  EXPECT_EQ(state.GameMode, GameMode::ONEVSMANY);
  EXPECT_EQ(state.Parameters, parameters);
  EXPECT_EQ(state.ThievesRemaining, 2);
  ASSERT_NE(state.Board(), nullptr);
  EXPECT_EQ(state.Board()->Tiles.size(), 5u);
  ASSERT_NE(state.Thief(), nullptr);
  EXPECT_TRUE(state.Thief()->History.empty());
}

TEST(GameState, ResetReplacesOnlyBoardAndThief) {
  PilferwatchGameState state = PlayedState();
  // A text snapshot taken before the reset, since the state itself is about to change.
  const std::string before = Json::ToText(state);
  state.Reset(OtherBoardText());

  ASSERT_NE(state.Board(), nullptr);
  EXPECT_EQ(state.Board()->Name, "other");
  EXPECT_NE(state.Board()->GetTile(301), nullptr);
  EXPECT_EQ(state.Board()->GetTile(101), nullptr);
  ASSERT_NE(state.Thief(), nullptr);
  EXPECT_TRUE(state.Thief()->History.empty());
  EXPECT_TRUE(state.Thief()->CrimeTurns.empty());
  // The new thief is on no space yet: 0 is the value before placement.
  EXPECT_EQ(state.Thief()->CurrentTile, 0);

  // Every other member is as it was.
  Json::Value was;
  Json::Value now;
  ASSERT_TRUE(Json::Parse(before, was));
  ASSERT_TRUE(Json::Parse(Json::ToText(state), now));
  // Walks the saved members instead of naming them, so a member added later is covered too. Only
  // the two that Reset replaces are skipped.
  for (auto it = was.begin(); it != was.end(); ++it) {
    if (it.key() == "_board" || it.key() == "_thief") continue;
    EXPECT_EQ(now[it.key()], it.value()) << it.key();
  }
}

// Unreadable text shows itself only as a null Board() and a logged error. The thief is created all
// the same, so a thief does not prove that there is a board.
TEST(GameState, BoardTextThatIsNoBoardLeavesNoBoardAndIsLogged) {
  CaptureLogSink log;
  PilferwatchGameState state;
  state.Initialize(GameDifficulty::STANDARD, "", GameMode::STANDARD, "{ not a board", {});
  EXPECT_EQ(state.Board(), nullptr);
  EXPECT_NE(state.Thief(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to read board data"));
}
