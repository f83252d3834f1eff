/*
 * Exercises the model's queries, its recording of moves and the cooperative path checks on small
 * hand-made boards. The model works on the caller's Thief and board rather than on copies, so
 * tests change either one after building the model and expect the next call to notice. History is
 * the list of spaces visited, and CrimeTurns and SubwayTurns are indexes into it. Space numbers
 * carry their place: the hundreds digit is the building, or from 5 upwards the outside area. Tests
 * of random choices seed the generator before each run and collect the results over many seeds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/model/CoopPathSpec.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "TestBoards.h"

using namespace Quorvane::Pilferwatch;
using namespace Quorvane::Pilferwatch::Testing;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::LogLevel;
using Quorvane::Engine::Random;

namespace {

// Two buildings with a crime each, the street between them and a station.
GameBoard CrimeBoard() {
  // The first list gives number, type and connections; the second names the crime spaces. 122,
  // 123, 112, 501 and 510 form one chain out of building 1, while 222 and 520 are listed without
  // connections. 510 is both a station and a crime space, which the street and subway cases need.
  return MakeBoard({{122, "FLOOR", {123}},
                    {123, "FLOOR", {112}},
                    {112, "DOOR", {501}},
                    {501, "STREET", {510}},
                    {510, "SUBWAY", {}},
                    {222, "FLOOR", {}},
                    {520, "STREET", {}}},
                   {122, 222, 510});
}

}  // namespace

// Whether a crime was used is read from History, as the cases set no crime turns. ONEVSMANY and
// COOPERATIVE allow a crime once per thief, whatever the repeat and reset settings say. Otherwise
// repeating wins, and reset reopens a used crime once the thief has left its building: with {122,
// 123, 112, 501, 112} the 501 lies outside building 1, so 122 is open again although the thief is
// back inside. A crime outside the buildings has no building to leave and stays used.
TEST(IsCrimeAvailableAtTile, RulesPerModeAndSettings) {
  GameBoard board = CrimeBoard();
  struct Case {
    const char* what;
    GameMode mode;
    bool canRepeat;
    bool reset;
    std::vector<int> history;
    int tile;
    bool expected;
  } cases[] = {
      {"not a crime space", GameMode::STANDARD, true, false, {501}, 123, false},
      {"fresh crime space", GameMode::STANDARD, false, false, {501}, 122, true},
      {"repeatable crime", GameMode::STANDARD, true, false, {122, 123}, 122, true},
      {"repeatable crime, retro", GameMode::RETRO, true, false, {122, 123}, 122, true},
      {"used crime, no reset", GameMode::STANDARD, false, false, {122, 123, 112, 501}, 122, false},
      {"used crime, still in the building", GameMode::STANDARD, false, true, {122, 123}, 122, false},
      {"used crime, building left by the street", GameMode::STANDARD, false, true, {122, 123, 112, 501, 112}, 122,
       true},
      {"used crime, on it now", GameMode::STANDARD, false, true, {123, 122}, 122, false},
      {"used street crime never resets", GameMode::STANDARD, false, true, {510, 501, 112, 123}, 510, false},
      {"one-vs-many: once per thief", GameMode::ONEVSMANY, true, false, {122, 123}, 122, false},
      {"cooperative: once per thief", GameMode::COOPERATIVE, true, true, {122, 123, 501, 222}, 122, false},
      {"solo: fresh crime", GameMode::SOLO, true, false, {501}, 222, true},
      {"one-vs-many: not a crime space", GameMode::ONEVSMANY, true, false, {501}, 123, false},
  };
  for (const auto& c : cases) {
    // The two settings under test are laid over plain ones, so that a case depends on nothing
    // else.
    ThiefSettings s = PlainSettings();
    s.canRepeatCrimes = c.canRepeat;
    s.resetCrimesOnBuildingExit = c.reset;
    Thief thief = MakeThief(c.history, s);
    PilferwatchModel model(board, thief, c.mode);
    EXPECT_EQ(model.IsCrimeAvailableAtTile(c.tile), c.expected) << c.what;
  }
}

// The moves 122, 122, 123, 122 get turns 0 to 3. Turn 1 is a stay, so crimes are recorded at 0 and
// 3. With repeating switched off, the return to 122 on turn 5 adds nothing.
TEST(MoveTo, RecordsCrimesOnlyWhenArrivingOnAnAvailableCrimeSpace) {
  GameBoard board = CrimeBoard();
  ThiefSettings s = PlainSettings();
  Thief thief = MakeThief({}, s);
  PilferwatchModel model(board, thief);
  model.MoveTo(122);
  model.MoveTo(122);  // a stay on a crime space is no new crime
  model.MoveTo(123);
  model.MoveTo(122);
  EXPECT_EQ(thief.CrimeTurns, (std::vector<int>{0, 3}));
  // Changed through the thief while the model is in use: settings are read at the time of the
  // move, not when the model is built.
  thief.settings->canRepeatCrimes = false;
  model.MoveTo(123);
  model.MoveTo(122);
  EXPECT_EQ(thief.CrimeTurns, (std::vector<int>{0, 3}));
  EXPECT_TRUE(model.HasCommittedCrimeSinceLastSubwayRide());
  // The newest crime is turn 3, so a ride at turn 4 comes after it and the answer turns false.
  // Without a ride, any crime counts, and without a crime the answer is false.
  thief.SubwayTurns = {4};
  EXPECT_FALSE(model.HasCommittedCrimeSinceLastSubwayRide());
  Thief innocent = MakeThief({501});
  PilferwatchModel other(board, innocent);
  EXPECT_FALSE(other.HasCommittedCrimeSinceLastSubwayRide());
}

// A crime on the newest turn replaces all other sounds, even after a ride. A ride gives SUBWAY
// followed by the sound of the space. The repeated 510 shows why rides are looked up in
// SubwayTurns: with a ride at turn 2 it is a move, without one it is a stay. Walking onto a
// station sounds like STREET. An earlier crime has no effect, as in the floor case with its crime
// at turn 0.
TEST(LastMoveSoundCategories, OneCategoryPerKindOfMove) {
  GameBoard board = CrimeBoard();
  struct Case {
    const char* what;
    std::vector<int> history;
    std::vector<int> crimes;
    std::vector<int> rides;
    std::vector<std::string> expected;
  } cases[] = {
      {"stay", {123, 112, 112}, {}, {}, {"STAY"}},
      {"onto a door", {123, 112}, {}, {}, {"DOOR"}},
      {"onto a floor", {122, 123}, {0}, {}, {"FLOOR"}},
      {"walked onto a station", {501, 510}, {}, {}, {"STREET"}},
      {"rode", {222, 510, 510}, {0}, {2}, {"SUBWAY", "STREET"}},
      {"crime", {123, 122}, {1}, {}, {"CRIME"}},
      {"crime by subway", {520, 510}, {1}, {1}, {"CRIME"}},
      {"new thief on a crime", {122}, {0}, {}, {"CRIME"}},
      {"staying on a station", {501, 510, 510}, {}, {}, {"STAY"}},
  };
  for (const auto& c : cases) {
    Thief thief = MakeThief(c.history, PlainSettings(), c.crimes);
    thief.SubwayTurns = c.rides;
    PilferwatchModel model(board, thief);
    // The list starts filled to make sure the call replaces its contents instead of appending.
    std::vector<std::string> list{"left over"};
    model.LastMoveSoundCategories(list);
    EXPECT_EQ(list, c.expected) << c.what;
  }
}

// The last entry of CrimeTurns is used as an index into History: 4 leads to 510, and 0 to 122.
// Without crimes the result is 0 with a warning, so callers have to treat 0 as no location.
TEST(LastCrimeLocation, NewestCrime) {
  GameBoard board = CrimeBoard();
  Thief thief = MakeThief({122, 123, 112, 501, 510}, PlainSettings(), {0, 4});
  PilferwatchModel model(board, thief);
  EXPECT_EQ(model.LastCrimeLocation(), 510);
  thief.CrimeTurns = {0};
  EXPECT_EQ(model.LastCrimeLocation(), 122);
  thief.CrimeTurns.clear();
  CaptureLogSink log;
  EXPECT_EQ(model.LastCrimeLocation(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Turns a number of real moves back into an offset from the newest History entry, stepping over
// stays. In {122, 123, 123, 112, 112, 501} offset 0 is 501, offset 1 is the stay on 112 and offset
// 2 the arrival there, so one move back gives 2. Going past the start keeps counting, with the
// skipped stay added: 5 becomes 6 for the three-entry history. The result can thus lie outside
// History, and a negative request comes back unchanged, so callers must check the range.
TEST(GetNonStayTurnOffset, SkipsStays) {
  GameBoard board = CrimeBoard();
  struct Case {
    std::vector<int> history;
    std::vector<int> rides;
    int turnsBack;
    int expected;
  } cases[] = {
      {{501, 510, 510}, {}, 0, 1},          // after a stay, the newest move is one back
      {{501, 510, 510}, {}, 5, 6},          // more than there are entries
      {{501, 510, 510}, {}, 3, 4},
      {{501, 510, 510}, {}, -1, -1},
      {{}, {}, 0, 1},
      {{501, 510, 510, 510}, {3}, 0, 0},    // a ride to the same station is a move
      {{122, 123, 123, 112, 112, 501}, {}, 1, 2},
      {{122, 123, 123, 112, 112, 501}, {}, 2, 4},
      {{122, 123, 123, 112, 112, 501}, {}, 3, 5},
  };
  for (const auto& c : cases) {
    Thief thief = MakeThief(c.history);
    thief.SubwayTurns = c.rides;
    PilferwatchModel model(board, thief);
    EXPECT_EQ(model.GetNonStayTurnOffset(c.turnsBack), c.expected)
        << "turns back " << c.turnsBack << " with " << c.history.size() << " entries";
  }
  Thief thief = MakeThief({501, 510, 510});
  PilferwatchModel model(board, thief);
  CaptureLogSink log;
  // The turn in the message is the History index, here 2 for the second 510, not the offset.
  model.GetNonStayTurnOffset(0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Skipping turn 2: thief stayed"));
}

namespace {

// Buildings 1 to 4 with two floors and a window each; one space in every outside area.
GameBoard DecoyBoard() {
  std::vector<TileSpec> tiles;
  for (int b = 1; b <= 4; ++b) {
    std::string region = b <= 2 ? "WEST" : "EAST";
    // The first floor of each building is also in CITY, listed ahead of WEST or EAST, so spaces on
    // opposite sides can share a region.
    tiles.push_back({b * 100 + 22, "FLOOR", {}, {"CITY", region}});
    tiles.push_back({b * 100 + 23, "FLOOR", {}, {region}});
    tiles.push_back({b * 100 + 18, "WINDOW", {}, {region}});
  }
  for (int area = 5; area <= 8; ++area) tiles.push_back({area * 100 + 10, "STREET", {}, {}});
  // Gives area 5 a second space beside 510, so that a decoy search starting here could wrongly
  // stay in its own area.
  tiles.push_back({599, "STREET", {}, {}});
  return MakeBoard(tiles);
}

}  // namespace

// With true the decoy comes from the alternative building, with false from the thief's own, and
// its type matches the thief's space where possible. From floor 222 with alternative 3 both 322
// and 323 must turn up over the seeds, and window 318 must not.
TEST(FindAltThiefLocation, DecoyOfTheSameTypeInTheAlternativeBuilding) {
  GameBoard board = DecoyBoard();
  std::set<int> seen;
  for (int seed = 1; seed <= 60; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    Thief thief = MakeThief({222});
    thief.AltBuilding = 3;
    PilferwatchModel model(board, thief);
    seen.insert(model.FindAltThiefLocation(true));
    EXPECT_EQ(thief.AltBuilding, 3);
  }
  EXPECT_EQ(seen, (std::set<int>{322, 323}));
  seen.clear();
  std::set<int> alts;
  for (int seed = 1; seed <= 60; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    Thief thief = MakeThief({222});
    // The alternative equals the thief's own building, so it cannot serve as a decoy. The call
    // picks a new one and stores it in the thief; from building 2 that is 1 or 3, but not 4.
    thief.AltBuilding = 2;
    PilferwatchModel model(board, thief);
    int decoy = model.FindAltThiefLocation(true);
    alts.insert(thief.AltBuilding);
    EXPECT_EQ(decoy / 100, thief.AltBuilding);
    EXPECT_EQ(board.TypeOf(decoy), TileType::FLOOR);
  }
  EXPECT_EQ(alts, (std::set<int>{1, 3}));
  // In its own building: another space of the same type.
  Thief thief = MakeThief({222});
  thief.AltBuilding = 3;
  PilferwatchModel model(board, thief);
  // Needs no seed, because 223 is the only other floor in building 2.
  EXPECT_EQ(model.FindAltThiefLocation(false), 223);
  // The only window of its building has no twin there: any space of the board.
  thief = MakeThief({218});
  // Assigning a new Thief replaced the alternative building too, so it has to be set again before
  // the call.
  thief.AltBuilding = 3;
  EXPECT_EQ(model.FindAltThiefLocation(true), 318);
  int anywhere = model.FindAltThiefLocation(false);
  EXPECT_NE(board.GetTile(anywhere), nullptr);
}

// Starting in area 5, the results must be exactly the spaces of areas 6, 7 and 8; 510 is left out
// because it shares the thief's area. The set is compared as a whole, so there have to be enough
// seeds for each of the three to appear.
TEST(FindAltThiefLocation, OutsideTheBuildingsAnotherArea) {
  GameBoard board = DecoyBoard();
  std::set<int> seen;
  for (int seed = 1; seed <= 80; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    Thief thief = MakeThief({599});
    PilferwatchModel model(board, thief);
    seen.insert(model.FindAltThiefLocation(true));
  }
  EXPECT_EQ(seen, (std::set<int>{610, 710, 810}));
}

// The region must hold for both the thief's space and a decoy in the alternative building, so it
// does not give away which is real. When they share none, the result is empty and callers must
// handle that.
TEST(FindThiefRegion, SharedRegionOrNone) {
  GameBoard board = DecoyBoard();
  for (int seed = 1; seed <= 20; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    Thief thief = MakeThief({122});
    thief.AltBuilding = 2;
    PilferwatchModel model(board, thief);
    auto region = model.FindThiefRegion();
    ASSERT_TRUE(region.has_value());
    // 122 is in CITY and WEST; a decoy 222 shares CITY first, 223 only WEST.
    EXPECT_TRUE(*region == "CITY" || *region == "WEST") << *region;
  }
  // The thief stands on 123 because it has only WEST. From 122 the CITY region could match through
  // 422.
  Thief thief = MakeThief({123});
  thief.AltBuilding = 4;  // EAST only, while the thief is WEST
  PilferwatchModel model(board, thief);
  EXPECT_FALSE(model.FindThiefRegion().has_value());
  thief = MakeThief({610});
  EXPECT_FALSE(model.FindThiefRegion().has_value()) << "street spaces here have no regions";
}

TEST(IsCoopModeLost, OnlyInEscapeModesAtTheEndOfThePath) {
  GameBoard board = CrimeBoard();
  Thief thief = MakeThief({122, 123, 112});
  PilferwatchModel model(board, thief);
  model.SetCoopPath({122, 123, 112});
  // The path set above stays in place when the mode changes, so the mode alone keeps these answers
  // false.
  for (GameMode mode : {GameMode::STANDARD, GameMode::ONEVSMANY, GameMode::RETRO}) {
    model.SetMode(mode);
    EXPECT_FALSE(model.IsCoopModeLost()) << EnumName(mode);
  }
  model.SetMode(GameMode::COOPERATIVE);
  EXPECT_TRUE(model.IsCoopModeLost());
  // One entry short of the end of the path, the game is not lost yet.
  thief.History.pop_back();
  EXPECT_FALSE(model.IsCoopModeLost());
}

// The first argument is only the number named in the messages. Each pair of neighbouring spaces is
// checked, and the problems are joined into a single error. That is why 999 is reported twice:
// once as the end of the step from 530 and once as the start of the step to 222. An empty path is
// valid.
TEST(ValidateCoopPath, ReportsEveryBadStepInOneError) {
  GameBoard board = CrimeBoard();
  Thief thief;
  PilferwatchModel model(board, thief);
  CaptureLogSink log;
  EXPECT_TRUE(model.ValidateCoopPath(0, {122, 123, 112, 501, 510}));
  EXPECT_TRUE(model.ValidateCoopPath(0, {}));
  EXPECT_EQ(log.Entries().size(), 0u);
  // 510 -> a second station is a ride; 222 -> 520 is no connection; 999 is not on the board.
  board.Tiles.push_back({});
  board.Tiles.back().TileId = 530;
  board.Tiles.back().TileCategory = "SUBWAY";
  // Has to follow the direct change to Tiles, because the validations above may already have
  // filled the board's caches without 530.
  board.ClearCaches();
  EXPECT_FALSE(model.ValidateCoopPath(4, {501, 510, 530, 999, 222, 520}));
  // Asserted, because the next check reads entry 0.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Entries()[0].Message,
            "Coop Path 4 references invalid tile 999\n"
            "Coop Path 4 references invalid tile 999\n"
            "Coop Path 4 has an invalid connection from 222 to 520");
  log.Clear();
  // A station with no connections at all cannot start a ride.
  EXPECT_FALSE(model.ValidateCoopPath(1, {530, 510}));
  // Riding from 510 to 530 passed above, but the reverse fails: the connections of the starting
  // station decide.
  EXPECT_TRUE(log.Contains("Coop Path 1 has an invalid connection from 530 to 510"));
}

// Blanks and tabs around a number are ignored. An item that is not a number is logged as an error
// and left out while the rest of the path is kept, so the result can be shorter than the text.
TEST(CoopPathSpec, ParsesCommaSeparatedNumbers) {
  EXPECT_EQ(CoopPathSpec::ParsePath("111, 112 ,501,\t502 "), (std::vector<int>{111, 112, 501, 502}));
  EXPECT_TRUE(CoopPathSpec::ParsePath("").empty());
  CaptureLogSink log;
  EXPECT_EQ(CoopPathSpec::ParsePath("111,x1,112"), (std::vector<int>{111, 112}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  auto pathSpec = Quorvane::Engine::Json::FromText<CoopPathSpec>(R"({"paths":["1,2","3"]})");
  ASSERT_TRUE(pathSpec);
  // Paths are stored as text and selected by an index from 0, so 1 is the second one, "3". An
  // index past the end gives an empty path and a log message.
  EXPECT_EQ(pathSpec->Path(1), (std::vector<int>{3}));
  EXPECT_TRUE(pathSpec->Path(2).empty());
  EXPECT_TRUE(log.Contains("Coop path 2 does not exist"));
}
