/*
 * Pins down how PilferwatchModel moves a thief: doors, stepping back, short loops, leaving a
 * building, staying, crimes, subway rides and escape paths, along with the searches and
 * bookkeeping behind them. The tests build tiny boards where only a few results are possible and
 * change one setting at a time. Since moves are random, Destinations repeats a single move over
 * many seeds and the set of results is compared with the allowed one. The last entry of a thief's
 * history is where it stands and the one before it is where it came from.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "TestBoards.h"

using namespace Quorvane::Pilferwatch;
using namespace Quorvane::Pilferwatch::Testing;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::LogLevel;
using Quorvane::Engine::Random;

namespace {

// Enough that a possible result is practically sure to turn up: a space drawn one time in four is
// missed by 200 independent moves with a chance of about 1 in 10 to the 25th. Lowering it makes
// the exact set comparisons unreliable.
constexpr int kSeeds = 200;

// Where one move from the given thief lands, over many seeds: destination -> count.
std::map<int, int> Destinations(GameBoard& board, const Thief& start, GameMode mode = GameMode::STANDARD) {
  std::map<int, int> seen;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    // The model changes the thief it is given, so each seed starts from a new copy.
    Thief thief = start;
    PilferwatchModel model(board, thief, mode);
    int result = model.MoveThief();
    EXPECT_EQ(result, thief.CurrentTile);
    EXPECT_EQ(thief.History.size(), start.History.size() + 1);
    ++seen[result];
  }
  return seen;
}

// Drops the counts for tests that ask only which spaces are possible.
std::set<int> Keys(const std::map<int, int>& counts) {
  std::set<int> keys;
  for (const auto& [k, v] : counts) keys.insert(k);
  return keys;
}

// A room of two floors behind door 112, which opens onto the street 501-502.
GameBoard DoorBoard() {
  // 122 and 123 also touch each other directly, so both are on the same side of the door and
  // moving between them does not count as passing through it.
  return MakeBoard({{122, "FLOOR", {123, 112}},
                    {123, "FLOOR", {112}},
                    {112, "DOOR", {122, 123, 501, 502}},
                    {501, "STREET", {502}},
                    {502, "STREET", {}}});
}

}  // namespace

TEST(MoveThiefDoors, AlwaysThroughTheDoorLeavesOnlyTheFarSide) {
  GameBoard board = DoorBoard();
  ThiefSettings s = PlainSettings();
  s.goThroughDoorProbability = 100;
  // The history says the thief came from 122 to the door at 112, which makes the room its near
  // side.
  auto seen = Destinations(board, MakeThief({122, 112}, s));
  EXPECT_EQ(Keys(seen), (std::set<int>{501, 502}));
  // Coming in from the street, the far side is the room.
  seen = Destinations(board, MakeThief({501, 112}, s));
  EXPECT_EQ(Keys(seen), (std::set<int>{122, 123}));
}

TEST(MoveThiefDoors, DoorExceptionOverridesTheSearch) {
  GameBoard board = DoorBoard();
  // The entry names the door, where the thief comes from and what then counts as through. It
  // replaces the search: from 122 only 123 qualifies and the street no longer does, the reverse of
  // the test above.
  board.DoorExceptions = {{112, {122}, {123}}};
  ThiefSettings s = PlainSettings();
  s.goThroughDoorProbability = 100;
  auto seen = Destinations(board, MakeThief({122, 112}, s));
  EXPECT_EQ(Keys(seen), (std::set<int>{123}));
}

TEST(MoveThiefDoors, WithoutDoorPreferenceEveryNeighbourIsPossible) {
  GameBoard board = DoorBoard();
  // Even 122, where the thief has just been, is expected, so the plain settings allow a step back.
  auto seen = Destinations(board, MakeThief({122, 112}));
  EXPECT_EQ(Keys(seen), (std::set<int>{122, 123, 501, 502}));
}

TEST(MoveThiefDoors, DoorPreferenceAppliesOnlyWhenItsRollWantsTheDoor) {
  GameBoard board = DoorBoard();
  ThiefSettings s = PlainSettings();
  s.goThroughDoorProbability = 50;
  auto seen = Destinations(board, MakeThief({122, 112}, s));
  int through = seen[501] + seen[502];
  int back = seen[122] + seen[123];
  // Through on every wanting roll (half) plus half of the others: about three quarters.
  EXPECT_GT(through, kSeeds * 6 / 10);
  EXPECT_GT(back, kSeeds / 10);
}

TEST(MoveThiefDoors, DecisionLogOnlyWhenEnabled) {
  GameBoard board = DoorBoard();
  ThiefSettings s = PlainSettings();
  s.goThroughDoorProbability = 100;
  Thief thief = MakeThief({122, 112}, s);
  PilferwatchModel model(board, thief);
  {
    CaptureLogSink log;
    model.MoveThief();
    EXPECT_EQ(log.Entries().size(), 0u);
  }
  // The model refers to this object, so assigning a new thief to it starts the next move from the
  // same position.
  thief = MakeThief({122, 112}, s);
  model.LogDecisionProcess = true;
  CaptureLogSink log;
  model.MoveThief();
  // No seed is set here, so these lines must appear whichever space is drawn: the neighbours are
  // judged before one is picked.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Eliminating tile 123 : is not through doorway. Previous move was 122 to 112"));
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Keeping tile 501 : is through doorway or doorway is not required with previous move from "
                           "122 to 112"));
  EXPECT_TRUE(log.Contains("Checking if destination 123 is through doorway with previous move from 122 to door at 112"));
}

// The question is whether the destination can be reached from the previous space without the door.
// If the search finds it, the move was not through the doorway; if not, it was. A far destination
// on the same side is therefore taken as through, which is what door exceptions can correct.
TEST(IsDestinationThroughDoorway, SearchesThreeMovesDeepAndStopsAtDoorways) {
  GameBoard board = MakeBoard({{601, "STREET", {602, 690}},
                               {602, "STREET", {603}},
                               {603, "STREET", {604}},
                               {604, "STREET", {605}},
                               {605, "STREET", {}},
                               {690, "DOOR", {691}},
                               {691, "STREET", {}}});
  Thief thief = MakeThief({601});
  PilferwatchModel model(board, thief);
  // 700 is on no tile, so the door itself plays no part and only the search decides. From 601, 602
  // is one move away, 604 three and 605 four.
  EXPECT_FALSE(model.IsDestinationThroughDoorway(601, 700, 602));
  EXPECT_FALSE(model.IsDestinationThroughDoorway(601, 700, 604)) << "three moves away";
  EXPECT_TRUE(model.IsDestinationThroughDoorway(601, 700, 605)) << "beyond the search";
  EXPECT_TRUE(model.IsDestinationThroughDoorway(601, 700, 691)) << "only reachable across a door";
  // A doorway can be found as a destination, but the search does not go on past it, which is why
  // 691 behind it was not found.
  EXPECT_FALSE(model.IsDestinationThroughDoorway(601, 700, 690)) << "the door itself is a neighbour";
  model.LogDecisionProcess = true;
  CaptureLogSink log;
  // The previous space and the door are the same, as when a thief has stood still in the doorway.
  // There is no side to search from, so the move counts as through.
  EXPECT_TRUE(model.IsDestinationThroughDoorway(690, 690, 691));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not find a previous tile from door at 690?"));
}

TEST(MoveThiefStepBack, RetrackLimit) {
  GameBoard board = MakeBoard({{501, "STREET", {502}}, {502, "STREET", {503}}, {503, "STREET", {}}});
  ThiefSettings s = PlainSettings();
  s.maxRetrack = 0;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({501, 502}, s))), (std::set<int>{503}));
  s.maxRetrack = 1;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({501, 502}, s))), (std::set<int>{501, 503}));
  // Having just stepped back once, a second step back is over the limit.
  EXPECT_EQ(Keys(Destinations(board, MakeThief({502, 501, 502}, s))), (std::set<int>{503}));
  s.maxRetrack = 2;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({502, 501, 502}, s))), (std::set<int>{501, 503}));
}

TEST(MoveThiefStepBack, DeadEndFallsBackToAllNeighbours) {
  GameBoard board = MakeBoard({{501, "STREET", {502}}, {502, "STREET", {}}});
  ThiefSettings s = PlainSettings();
  s.maxRetrack = 0;
  // The only neighbour is a forbidden step back, yet it is taken: the limit gives way before the
  // thief gets stuck.
  EXPECT_EQ(Keys(Destinations(board, MakeThief({501, 502}, s))), (std::set<int>{501}));
}

TEST(MoveThiefFallback, IsolatedSpaceStaysWithAnError) {
  GameBoard board = MakeBoard({{501, "STREET", {}}});
  Thief thief = MakeThief({501});
  PilferwatchModel model(board, thief);
  CaptureLogSink log;
  EXPECT_EQ(model.MoveThief(), 501);
  // The turn still counts, so the same space is entered in the history a second time.
  EXPECT_EQ(thief.History, (std::vector<int>{501, 501}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "501"));
}

TEST(MoveThiefFallback, ThiefOffTheBoardDoesNotMove) {
  GameBoard board = MakeBoard({{501, "STREET", {}}});
  Thief thief = MakeThief({777});
  PilferwatchModel model(board, thief);
  CaptureLogSink log;
  EXPECT_EQ(model.MoveThief(), 777);
  // Unlike on an isolated space, nothing is recorded, because there is no valid position to
  // continue from.
  EXPECT_EQ(thief.History.size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(MoveThiefFallback, ConnectionsToMissingSpacesAreNeverTaken) {
  GameBoard board = MakeBoard({{501, "STREET", {502}}, {502, "STREET", {}}});
  // Set after MakeBoard so that the connection to 999 points at no tile. The first entry is the
  // tile 501.
  board.Tiles[0].ConnectedTiles = {999, 502};
  auto seen = Destinations(board, MakeThief({501}));
  EXPECT_EQ(Keys(seen), (std::set<int>{502}));
}

TEST(MoveThiefFallback, AfterThirtyRejectedPicksAnyNeighbourIsTaken) {
  // Many connections to recently visited spaces and one to a fresh space: while the fresh one
  // is not drawn, every recent pick is put back, and sometimes the attempts run out.
  GameBoard board =
      MakeBoard({{510, "STREET", {}}, {503, "STREET", {}}, {501, "STREET", {}}, {502, "STREET", {}}, {507, "STREET", {}}});
  // The fourth row is tile 502. Ten of its eleven connections lead to recent spaces, so thirty
  // independent draws in a row miss 507 with a chance of (10/11)^30, about 6 percent, or some 11
  // of the 200 seeds.
  board.Tiles[3].ConnectedTiles = {501, 501, 501, 501, 501, 503, 503, 503, 503, 503, 507};
  ThiefSettings s = PlainSettings();
  s.tryNotToShortLoop = true;
  int fallbacks = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    Thief thief = MakeThief({510, 503, 501, 502}, s);
    PilferwatchModel model(board, thief);
    model.LogDecisionProcess = true;
    CaptureLogSink log;
    int result = model.MoveThief();
    // The result alone cannot tell, since the fallback may pick 507 as well, so the log line
    // decides.
    bool fellBack = log.Contains("Failed to select any valid destination after several attempts - just selecting");
    if (fellBack) {
      ++fallbacks;
      EXPECT_TRUE(result == 501 || result == 503 || result == 507);
    } else {
      EXPECT_EQ(result, 507) << "a recent space is only taken by the fallback";
    }
    EXPECT_EQ(thief.History.size(), 5u);
  }
  // Without at least one fallback the branch above would never have been tested.
  EXPECT_GT(fallbacks, 0);
}

TEST(MoveThiefShortLoop, AvoidsRecentSpacesWhileOthersRemain) {
  // A hexagon of streets with a chord 502-505.
  GameBoard board = MakeBoard({{501, "STREET", {502, 506}},
                               {502, "STREET", {503, 505}},
                               {503, "STREET", {504}},
                               {504, "STREET", {505}},
                               {505, "STREET", {506}},
                               {506, "STREET", {}}});
  ThiefSettings s = PlainSettings();
  s.tryNotToShortLoop = true;
  std::vector<int> history{503, 504, 505, 506, 501, 502};
  // Counted back from 502, space 501 was left 1 turn ago, 505 three and 503 five. Only 501 is too
  // recent here.
  EXPECT_EQ(Keys(Destinations(board, MakeThief(history, s))), (std::set<int>{503, 505}));
  s.tryNotToShortLoop = false;
  EXPECT_EQ(Keys(Destinations(board, MakeThief(history, s))), (std::set<int>{501, 503, 505}));
  // With every choice recent, the short loop is accepted.
  s.tryNotToShortLoop = true;
  // TurnsSinceTile gives 0 for an unvisited space when the history has one entry, so none of the
  // three neighbours looks older than the others.
  EXPECT_EQ(Keys(Destinations(board, MakeThief({502}, s))), (std::set<int>{501, 503, 505}));
}

TEST(MoveThiefLeavingBuilding, EdgePositionsWaitForEnoughTurnsInside) {
  GameBoard board = MakeBoard({{133, "FLOOR", {134, 138}}, {134, "FLOOR", {}}, {138, "WINDOW", {}}});
  ThiefSettings s = PlainSettings();
  s.minTurnsBeforeExitingBuilding = 3;
  // One entry inside is fewer than the three required, so the window 138 is barred. The longer
  // history below has four and may leave.
  EXPECT_EQ(Keys(Destinations(board, MakeThief({133}, s))), (std::set<int>{134}));
  EXPECT_EQ(Keys(Destinations(board, MakeThief({134, 133, 134, 133}, s))), (std::set<int>{134, 138}));
}

TEST(MoveThiefLeavingBuilding, RelaxedPassAcceptsAnEdgeWhenNothingElseIsLeft) {
  // Both neighbours are plain floors and yet count as edges, while floor 134 in the test above
  // does not: the position is read from the id, not from the type.
  GameBoard board = MakeBoard({{122, "FLOOR", {121, 112}}, {121, "FLOOR", {}}, {112, "FLOOR", {}}});
  ThiefSettings s = PlainSettings();
  s.minTurnsBeforeExitingBuilding = 5;
  Random::Seed(3);
  Thief thief = MakeThief({122}, s);
  PilferwatchModel model(board, thief);
  CaptureLogSink log;  // written even with the decision log off
  int result = model.MoveThief();
  EXPECT_TRUE(result == 121 || result == 112);
  // The first pass strikes out both neighbours and the second, with fewer rules, accepts one.
  // Exactly one such line means it did not start over again.
  EXPECT_EQ(log.Count("Ran out of possible options - starting over with reduced restrictions"), 1);
}

TEST(MoveThiefLeavingBuilding, TheRuleDoesNotApplyOnTheStreet) {
  GameBoard board = MakeBoard({{533, "STREET", {538, 534}}, {538, "STREET", {}}, {534, "STREET", {}}});
  ThiefSettings s = PlainSettings();
  s.minTurnsBeforeExitingBuilding = 5;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({533}, s))), (std::set<int>{534, 538}));
}

TEST(MoveThiefStay, NeverLongerThanTheLimit) {
  GameBoard board = MakeBoard({{501, "STREET", {502}}, {502, "STREET", {}}, {112, "DOOR", {501}}});
  ThiefSettings s = PlainSettings();
  s.stayProbability = 100;
  s.maxTurnsOnSameSpace = 2;
  Thief thief = MakeThief({501}, s);
  PilferwatchModel model(board, thief);
  for (int i = 0; i < 3; ++i) model.MoveThief();
  // The start and two stays make three entries of 501, and the third move has to leave despite the
  // stay chance of 100. The last entry is taken from the result itself, so only the next check
  // says anything about it.
  EXPECT_EQ(thief.History, (std::vector<int>{501, 501, 501, thief.History.back()}));
  EXPECT_NE(thief.History.back(), 501);

  // A limit of -1 or 0 rules out staying altogether, even with a stay chance of 100.
  s.maxTurnsOnSameSpace = -1;
  EXPECT_EQ(Destinations(board, MakeThief({501}, s)).count(501), 0u);
  s.maxTurnsOnSameSpace = 0;
  EXPECT_EQ(Destinations(board, MakeThief({501}, s)).count(501), 0u);
  s.maxTurnsOnSameSpace = 2;
  s.stayProbability = 0;
  EXPECT_EQ(Destinations(board, MakeThief({501}, s)).count(501), 0u);
}

TEST(MoveThiefStay, DoorwaysOnlyWhenAllowed) {
  GameBoard board = MakeBoard({{501, "STREET", {112}}, {112, "DOOR", {122}}, {122, "FLOOR", {}}});
  ThiefSettings s = PlainSettings();
  s.stayProbability = 100;
  // The stay chance is 100, so only the doorway rule can make the thief move on.
  EXPECT_EQ(Destinations(board, MakeThief({501, 112}, s)).count(112), 0u);
  s.canStayInDoorway = true;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({501, 112}, s))), (std::set<int>{112}));
}

TEST(MoveThiefCrime, AdjacentAvailableCrimeIsTakenAtOnce) {
  GameBoard board =
      MakeBoard({{502, "STREET", {501, 503, 504}}, {501, "STREET", {}}, {503, "STREET", {}}, {504, "STREET", {}}},
                {503});
  ThiefSettings s = PlainSettings();
  s.canRepeatCrimes = false;
  // A sure wish to stay would keep the thief on 502, so landing on 503 shows that the crime is
  // considered before staying.
  s.stayProbability = 100;
  Thief start = MakeThief({502}, s);
  auto seen = Destinations(board, start);
  EXPECT_EQ(Keys(seen), (std::set<int>{503}));
  Thief thief = start;
  PilferwatchModel model(board, thief);
  model.MoveThief();
  // Crime turns are positions in the history: the start is 0 and the space just taken is 1.
  EXPECT_EQ(thief.CrimeTurns, (std::vector<int>{1}));
  // Attraction is for thieves that cannot repeat crimes only.
  s.canRepeatCrimes = true;
  // Staying is switched off, or the sure stay would leave a single result and hide the missing
  // attraction.
  s.stayProbability = 0;
  EXPECT_EQ(Destinations(board, MakeThief({502}, s)).size() > 1, true);
}

namespace {

// Streets 501-502-503-504 ending in station 504; stations 510 and 520 elsewhere.
GameBoard SubwayBoard() {
  // The stations have no connections to one another, so getting from one to another in a single
  // move can only be a ride.
  return MakeBoard({{501, "STREET", {502}},
                    {502, "STREET", {503}},
                    {503, "STREET", {504}},
                    {504, "SUBWAY", {505}},
                    {505, "STREET", {}},
                    {510, "SUBWAY", {511}},
                    {511, "STREET", {}},
                    {520, "SUBWAY", {521}},
                    {521, "STREET", {}}},
                   {501, 510});
}

ThiefSettings Rider() {
  ThiefSettings s = PlainSettings();
  s.canRideSubway = true;
  s.alwaysUseSubway = true;
  // Makes a missing ride easy to see: a thief that neither rides nor runs to a station stays where
  // it is.
  s.stayProbability = 100;
  return s;
}

}  // namespace

TEST(MoveThiefSubway, RidesFromAStationAfterACrime) {
  GameBoard board = SubwayBoard();
  ThiefSettings s = Rider();
  s.canExitAtSameSubway = false;
  // The last argument lists crime turns. A crime at position 0 with no ride since is what permits
  // a ride.
  Thief start = MakeThief({510}, s, {0});
  auto seen = Destinations(board, start);
  EXPECT_EQ(Keys(seen), (std::set<int>{504, 520}));
  Thief thief = start;
  // Set by hand to show that a ride ends the run.
  thief.RunningToSubway = true;
  PilferwatchModel model(board, thief);
  model.MoveThief();
  EXPECT_EQ(thief.SubwayTurns, (std::vector<int>{1}));
  EXPECT_FALSE(thief.RunningToSubway);
  // No second ride before another crime.
  model.MoveThief();
  EXPECT_EQ(thief.SubwayTurns.size(), 1u);
  s.canExitAtSameSubway = true;
  EXPECT_TRUE(Destinations(board, MakeThief({510}, s, {0})).count(510)) << "may ride back to the same station";
}

TEST(MoveThiefSubway, NoRideWithoutACrimeOrWithoutTheWish) {
  GameBoard board = SubwayBoard();
  ThiefSettings s = Rider();
  // The only crime came before the last ride.
  Thief rode = MakeThief({510, 520}, s, {0});
  // The ride at position 1 is later than the crime at 0, so that crime has been used up and no new
  // ride is allowed.
  rode.SubwayTurns = {1};
  EXPECT_EQ(Keys(Destinations(board, rode)), (std::set<int>{520})) << "stays instead";
  s.alwaysUseSubway = false;
  s.runToSubwayProbability = 0;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({510}, s, {0}))), (std::set<int>{510}));
  s.runToSubwayProbability = 100;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({510}, s, {0}))), (std::set<int>{504, 510, 520}));
  // Riding is now forbidden altogether, which outweighs alwaysUseSubway.
  s.canRideSubway = false;
  s.alwaysUseSubway = true;
  EXPECT_EQ(Keys(Destinations(board, MakeThief({510}, s, {0}))), (std::set<int>{510}));
}

TEST(MoveThiefSubway, SingleStationWithoutSameExitDoesNotLoop) {
  GameBoard board = MakeBoard({{510, "SUBWAY", {511}}, {511, "STREET", {}}}, {510});
  ThiefSettings s = Rider();
  // The only possible exit is the station it stands on, and that is forbidden. The thief must give
  // up the ride with one warning and walk on, without a ride being recorded.
  s.canExitAtSameSubway = false;
  s.stayProbability = 0;
  Thief thief = MakeThief({510}, s, {0});
  PilferwatchModel model(board, thief);
  CaptureLogSink log;
  EXPECT_EQ(model.MoveThief(), 511);
  EXPECT_TRUE(thief.SubwayTurns.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(MoveThiefSubway, RunsToAStationWithinRangeAndKeepsRunning) {
  GameBoard board = SubwayBoard();
  ThiefSettings s = Rider();
  s.alwaysUseSubway = false;
  s.runToSubwayProbability = 100;
  s.runToSubwayRange = 2;
  s.canExitAtSameSubway = false;
  // Three street moves away: out of range, so it stays (stay chance 100).
  EXPECT_EQ(Keys(Destinations(board, MakeThief({501}, s, {0}))), (std::set<int>{501}));
  s.runToSubwayRange = 3;
  Random::Seed(11);
  Thief thief = MakeThief({501}, s, {0});
  PilferwatchModel model(board, thief);
  EXPECT_EQ(model.MoveThief(), 502);
  EXPECT_TRUE(thief.RunningToSubway);
  // Still running although the wish is no longer drawn.
  thief.settings->runToSubwayProbability = 0;
  EXPECT_EQ(model.MoveThief(), 503);
  EXPECT_EQ(model.MoveThief(), 504);
  int arrival = model.MoveThief();
  EXPECT_TRUE(arrival == 510 || arrival == 520);
  // The start is position 0 and 502, 503 and 504 are 1 to 3, so the ride arrives at 4.
  EXPECT_EQ(thief.SubwayTurns, (std::vector<int>{4}));
  EXPECT_FALSE(thief.RunningToSubway);
}

TEST(FindNearestSubway, ShortestStreetPath) {
  GameBoard board = SubwayBoard();
  board.Tiles.push_back({});
  board.Tiles.back().TileId = 101;
  // The tile was added straight to the list, so lookups built earlier would not know it and have
  // to be dropped.
  board.ClearCaches();
  Thief thief = MakeThief({501});
  PilferwatchModel model(board, thief);
  int distance = 0, station = 0;
  std::vector<int> path;
  EXPECT_TRUE(model.FindNearestSubway(501, 5, distance, station, path));
  EXPECT_EQ(distance, 3);
  EXPECT_EQ(station, 504);
  // Both ends are part of the path, so a distance of 3 gives four spaces.
  EXPECT_EQ(path, (std::vector<int>{501, 502, 503, 504}));
  EXPECT_FALSE(model.FindNearestSubway(501, 2, distance, station, path));
  // A failed search resets the outputs, here from the result of the search before, so a stale
  // station cannot be taken for a new one.
  EXPECT_EQ(distance, -1);
  EXPECT_EQ(station, 0);
  EXPECT_TRUE(path.empty());
  // Starting on a station is a find at distance 0, even with a range of 0.
  EXPECT_TRUE(model.FindNearestSubway(510, 0, distance, station, path));
  EXPECT_EQ(distance, 0);
  EXPECT_FALSE(model.FindNearestSubway(101, 5, distance, station, path)) << "not on the street";
  EXPECT_FALSE(model.FindNearestSubway(999, 5, distance, station, path));
}

TEST(MoveThiefCoop, WalksTheEscapePathAndStopsAtItsEnd) {
  GameBoard board = SubwayBoard();
  for (GameMode mode : {GameMode::COOPERATIVE, GameMode::SOLO}) {
    // The thief starts with no history: the first MoveThief puts it on the first space of the
    // path.
    Thief thief;
    thief.settings = PlainSettings();
    PilferwatchModel model(board, thief, mode);
    model.SetCoopPath({501, 502, 503, 504, 520, 521});
    std::vector<int> walked;
    for (int i = 0; i < 6; ++i) {
      EXPECT_FALSE(model.IsCoopModeLost());
      walked.push_back(model.MoveThief());
    }
    EXPECT_EQ(walked, model.CoopPath());
    // 504 and 520 are not connected, so that step counts as a ride. 520 is at position 4 of the
    // path.
    EXPECT_EQ(thief.SubwayTurns, (std::vector<int>{4}));
    EXPECT_EQ(thief.CrimeTurns, (std::vector<int>{0}));
    EXPECT_TRUE(model.IsCoopModeLost());
    // Another call at the end returns the last space and adds nothing to the history.
    EXPECT_EQ(model.MoveThief(), 521);
    EXPECT_EQ(thief.History.size(), 6u);
  }
}

TEST(MoveTo, BuildingRecord) {
  GameBoard board = MakeBoard({{212, "FLOOR", {213}}, {213, "FLOOR", {}}, {312, "FLOOR", {}}, {512, "STREET", {}}});
  Thief thief;
  PilferwatchModel model(board, thief);
  Random::Seed(2);
  // The building is the hundreds of the id, so 212 gives 2. MoveTo does not require a connection:
  // later moves jump from 213 to 512 and on to 312.
  model.MoveTo(212);
  EXPECT_EQ(thief.CorrectBuilding, 2);
  EXPECT_EQ(thief.AltBuilding, 0) << "the space being left is not on the board";
  model.MoveTo(213);
  EXPECT_EQ(thief.CorrectBuilding, 2);
  // A move within the building draws a neighbouring one as the alternative.
  EXPECT_TRUE(thief.AltBuilding == 1 || thief.AltBuilding == 3);
  model.MoveTo(512);
  // The street is no building, so the last one entered is kept.
  EXPECT_EQ(thief.CorrectBuilding, 2);
  model.MoveTo(312);
  EXPECT_EQ(thief.CorrectBuilding, 3);
  // On entering another building, the alternative is the one just left and not a random neighbour.
  EXPECT_EQ(thief.AltBuilding, 2);
  EXPECT_EQ(thief.History, (std::vector<int>{212, 213, 512, 312}));
  EXPECT_EQ(thief.CurrentTile, 312);
}

TEST(SelectRandomAltBuilding, NeighbouringBuildingWrapsAround) {
  GameBoard board = MakeBoard({{111, "FLOOR", {}}, {411, "FLOOR", {}}, {233, "FLOOR", {}}, {512, "STREET", {}}});
  struct Case {
    int tile;
    std::set<int> expected;
  } cases[] = {{111, {2, 4}}, {411, {1, 3}}, {233, {1, 3}}, {512, {1, 2, 3, 4}}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int seed = 1; seed <= 100; ++seed) {
      Random::Seed(static_cast<uint64_t>(seed));
      Thief thief = MakeThief({c.tile});
      PilferwatchModel model(board, thief);
      model.SelectRandomAltBuilding();
      seen.insert(thief.AltBuilding);
    }
    EXPECT_EQ(seen, c.expected) << c.tile;
  }
}

TEST(TurnsSinceTile, CountsBackFromTheNewestEntry) {
  GameBoard board = MakeBoard({{501, "STREET", {}}});
  Thief thief = MakeThief({501, 502, 503, 504, 505});
  PilferwatchModel model(board, thief);
  EXPECT_EQ(model.TurnsSinceTile(505), 0);
  EXPECT_EQ(model.TurnsSinceTile(504), 1);
  EXPECT_EQ(model.TurnsSinceTile(501), 4);
  // A space never visited gives the same as the oldest entry, the history length minus one, so the
  // result alone does not prove a visit. An empty history gives 0 and not -1.
  EXPECT_EQ(model.TurnsSinceTile(999), 4);
  thief.History = {501};
  EXPECT_EQ(model.TurnsSinceTile(999), 0);
  thief.History.clear();
  EXPECT_EQ(model.TurnsSinceTile(999), 0);
}

TEST(PlaceNewThief, PlacesAsANewGameDoes) {
  GameBoard board = MakeBoard({{212, "FLOOR", {213}}, {213, "FLOOR", {}}, {411, "FLOOR", {}}, {512, "STREET", {}}},
                              {212, 411});
  ThiefSettings s = PlainSettings();
  s.name = "placed";
  std::set<int> starts;
  std::set<bool> voices;
  for (int seed = 1; seed <= 40; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    // Starts with an old history, a crime and a run in progress to show that placing a thief
    // clears them.
    Thief thief = MakeThief({512, 512}, s, {1});
    thief.RunningToSubway = true;
    // Odd seeds play STANDARD and even ones RETRO; both place the thief the same way.
    PilferwatchModel model(board, thief, seed % 2 ? GameMode::STANDARD : GameMode::RETRO);
    // Without an escape path there is no path index to return, hence -1.
    EXPECT_EQ(model.PlaceNewThief(s), -1);
    ASSERT_EQ(thief.History.size(), 1u);
    starts.insert(thief.CurrentTile);
    voices.insert(thief.settings->useMaleVoice);
    EXPECT_EQ(thief.settings->name, "placed");
    EXPECT_EQ(thief.CrimeTurns, std::vector<int>{0});
    EXPECT_FALSE(thief.RunningToSubway);
    EXPECT_EQ(thief.CorrectBuilding, thief.CurrentTile / 100);
    int b = thief.CorrectBuilding;
    // The alternative is a neighbour on the ring: building 4 gives 1 or 3, building 2 gives 3 or
    // 1.
    EXPECT_TRUE(thief.AltBuilding == (b == 4 ? 1 : b + 1) || thief.AltBuilding == (b == 1 ? 4 : b - 1));
  }
  EXPECT_EQ(starts, (std::set<int>{212, 411}));
  // The voice is drawn for each new thief, so both values turn up over the 40 seeds.
  EXPECT_EQ(voices.size(), 2u);

  Thief waiting = MakeThief({512});
  PilferwatchModel oneVsMany(board, waiting, GameMode::ONEVSMANY);
  oneVsMany.PlaceNewThief(s);
  // The old history is cleared and the settings are applied, but no space is chosen until MoveTo
  // is called.
  EXPECT_TRUE(waiting.History.empty()) << "the thief player places it";
  EXPECT_TRUE(waiting.settings.has_value());

  Thief escaping;
  PilferwatchModel coop(board, escaping, GameMode::SOLO);
  CaptureLogSink log;
  // The second path breaks off, as 212 and 411 are not connected. That is logged whichever path is
  // drawn, so the paths are checked and not just the chosen one.
  int index = coop.PlaceNewThief(s, {{212, 213}, {212, 411}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coop Path 1 has an invalid connection from 212 to 411"));
  ASSERT_TRUE(index == 0 || index == 1);
  // Both paths begin with 212, so this holds for either index. Placing the thief already takes the
  // first step of its path.
  EXPECT_EQ(coop.CoopPath().front(), 212);
  EXPECT_EQ(escaping.History, std::vector<int>{212});
}
