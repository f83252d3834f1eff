/*
 * Drives PilferwatchGameLifecycle with a host that keeps the game state and writes it to a save
 * file, then checks what ends up in the state, the file and the sound library. A game starts in
 * two steps: NewGame notes the mode and the keypad choice, then StartGame or StartCustomGame
 * builds the state, places a thief where the mode asks for it and saves. Loading has two steps as
 * well, Load on the host and then GameLoaded on the lifecycle, which takes mode, path and
 * adjustments from the restored state. Where a result is drawn at random, the tests repeat the
 * draw and collect the outcomes in a set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/game/PilferwatchGameLifecycle.h"
#include "pilferwatch/model/CoopPathSpec.h"
#include "tests/pilferwatch/game/GameTestSupport.h"

namespace Quorvane::Pilferwatch::GameTest {
namespace {

using Engine::CaptureLogSink;
using Engine::LogLevel;
using Engine::Random;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Both sets hold a sound of the same name, FLOOR, with a different tone behind it. The tests here
// ask just which category is active, so one sound per set is enough.
std::vector<SoundCategory> TwoSets() {
  std::vector<SoundCategory> sets;
  sets.emplace_back("CLASSIC", std::vector<SoundCategory::SoundInfo>{{"FLOOR", Tone("classic", 0.25)}});
  sets.emplace_back("MODERN", std::vector<SoundCategory::SoundInfo>{{"FLOOR", Tone("modern", 0.25)}});
  return sets;
}

// The escape paths as the game reads them.
std::vector<std::vector<int>> ShippedPaths() {
  // Parsed from the same content text that the fixture hands to the lifecycle, and kept in file
  // order, so a CoopPathIndex from the game can index this list directly. A failed parse is
  // recorded as a test failure and yields an empty list.
  auto pathSpec = Engine::Json::FromText<CoopPathSpec>(ShippedContent().CoopPathData);
  EXPECT_TRUE(pathSpec);
  std::vector<std::vector<int>> paths;
  if (pathSpec) {
    for (const auto& text : pathSpec->paths) paths.push_back(CoopPathSpec::ParsePath(text));
  }
  return paths;
}

class LifecycleTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Members are built before SetUp runs, so the seed governs the draws made in the test body.
    // With a fixed seed the random loops below repeat the same sequence on each run.
    Random::Seed(20261223);
  }

  PilferwatchGameState& State() {
    // Needs a game that was started or loaded. NewGame alone leaves the host's state null, as
    // NewGameWithoutAModeOnlyLogs shows.
    EXPECT_NE(_host.GameState(), nullptr);
    return *_host.GameState();
  }
  const Thief& CurrentThief() { return *State().Thief(); }

  // The order of these members matters: _game is given the host and a pointer to the library, so
  // both must be built before it and destroyed after it.
  SoundLibrary _sounds{TwoSets()};
  FileStateHost _host;
  PilferwatchGameLifecycle _game{_host, ShippedContent(), &_sounds};
};

TEST_F(LifecycleTest, StandardStartPlacesTheThiefOnACrimeSpaceAndSavesTheGame) {
  // Parsed separately from the game's own board, so the crime spaces are compared with the shipped
  // content and not with state the game could have changed.
  const GameBoard board = *GameBoard::FromText(ShippedContent().Boards.BoardData("GAMEBOARD_STANDARD"));
  std::set<int> altOffsets;
  // The starting space and the side of the alternative building are both drawn, so one start would
  // show one side. Each pass also starts over a running game and replaces its save.
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    _game.NewGame(GameMode::STANDARD, false);
    _game.StartGame(GameDifficulty::STANDARD);

    const Thief& thief = CurrentThief();
    // Must stop the test on failure, because History[0] is read next.
    ASSERT_EQ(thief.History.size(), 1u);
    EXPECT_EQ(thief.CurrentTile, thief.History[0]);
    EXPECT_TRUE(Contains(board.CrimeLocations, thief.CurrentTile)) << thief.CurrentTile;
    // The placement itself counts as a crime: it is entry 0 of the history, so the crime turns
    // hold a single 0.
    EXPECT_EQ(thief.CrimeTurns, std::vector<int>{0});
    EXPECT_TRUE(thief.SubwayTurns.empty());
    // The hundreds of a tile number give its building: tile 133 is in building 133 / 100 = 1.
    const int building = thief.CurrentTile / 100;
    EXPECT_EQ(thief.CorrectBuilding, building);
    // The four buildings form a ring. Building 1 has neighbours 4 and 2, building 4 has 3 and 1,
    // and the two neighbours of a building always differ, so the side recorded below is
    // unambiguous.
    const int below = building == 1 ? 4 : building - 1;
    const int above = building == 4 ? 1 : building + 1;
    EXPECT_TRUE(thief.AltBuilding == below || thief.AltBuilding == above) << building << " " << thief.AltBuilding;
    altOffsets.insert(thief.AltBuilding == above ? 1 : -1);

    // The save file holds the placed thief, not just the fresh state.
    ASSERT_TRUE(_host.SaveExists());
    auto saved = _host.Saved();
    ASSERT_TRUE(saved);
    ASSERT_NE(saved->Thief(), nullptr);
    EXPECT_EQ(saved->Thief()->History, thief.History);
  }
  // Holds both 1 and -1 when each side was drawn at least once in the 40 starts.
  EXPECT_EQ(altOffsets.size(), 2u);

  const PilferwatchGameState& state = State();
  EXPECT_EQ(state.Difficulty(), GameDifficulty::STANDARD);
  EXPECT_EQ(state.CustomDifficultyId(), "");
  EXPECT_EQ(state.GameMode, GameMode::STANDARD);
  EXPECT_FALSE(state.useKeypad);
  EXPECT_EQ(state.Parameters.name, "Standard");
  EXPECT_EQ(state.Board()->Name, board.Name);
  EXPECT_EQ(_sounds.ActiveCagtegory(), "MODERN");
}

TEST_F(LifecycleTest, NamedSetsStartOnTheirOwnBoardAndSoundSetUnadjusted) {
  _game.NewGame(GameMode::RETRO, true);
  _game.StartGame(GameDifficulty::CLASSIC);
  EXPECT_EQ(State().Parameters.mapType, "GAMEBOARD_CLASSIC");
  // The board is identified by its name, taken from the catalogue text behind the same key. It
  // would differ if the start ignored mapType.
  EXPECT_EQ(State().Board()->Name, GameBoard::FromText(_game.BoardData("GAMEBOARD_CLASSIC"))->Name);
  EXPECT_EQ(_sounds.ActiveCagtegory(), "CLASSIC");
  EXPECT_TRUE(State().useKeypad);
  EXPECT_EQ(State().GameMode, GameMode::RETRO);
  EXPECT_EQ(CurrentThief().History.size(), 1u);

  // A named ambient set is played as shipped: no switch to the modern sounds.
  _sounds.ActiveCagtegory("CLASSIC");
  _game.NewGame(GameMode::STANDARD, false);
  _game.StartGame(GameDifficulty::INTERMEDIATE);
  EXPECT_EQ(State().Parameters.newThiefStyle, "AMBIENT");
  // The library was put on CLASSIC just before, so MODERN must come from this start. It agrees
  // with the sound category of the set itself, which is why no adjustment is involved.
  EXPECT_EQ(_sounds.ActiveCagtegory(), "MODERN");
  EXPECT_EQ(State().Parameters.soundCategory, "MODERN");
}

TEST_F(LifecycleTest, OneVsManyStartLeavesTheThiefForItsPlayerToPlace) {
  _game.NewGame(GameMode::ONEVSMANY, false);
  _game.StartGame(GameDifficulty::STANDARD);
  EXPECT_EQ(State().GameMode, GameMode::ONEVSMANY);
  // The start still creates the thief, gives it settings and writes the save. It just leaves out
  // the placement, so neither a history entry nor a crime turn exists yet.
  EXPECT_TRUE(CurrentThief().History.empty());
  EXPECT_TRUE(CurrentThief().CrimeTurns.empty());
  ASSERT_TRUE(CurrentThief().settings);
  EXPECT_TRUE(_host.SaveExists());

  // The first move serves as the placement: 133 becomes entry 0 of the history, with no random
  // space before it.
  _game.Model().MoveTo(133);
  EXPECT_EQ(CurrentThief().History, std::vector<int>{133});
}

TEST_F(LifecycleTest, EachThiefGetsAVoiceThatTheGamesParametersAgreeWith) {
  std::set<bool> voices;
  _game.NewGame(GameMode::STANDARD, false);
  _game.StartGame(GameDifficulty::ADVANCED);
  // ResetBoard makes a new thief and draws its voice again. The voice is held twice, in the
  // thief's settings and in the game's parameters, and both must change together. The set reaches
  // size 2 when both voices came up in the 40 draws.
  for (int i = 0; i < 40; ++i) {
    _game.ResetBoard();
    ASSERT_TRUE(CurrentThief().settings);
    EXPECT_EQ(CurrentThief().settings->useMaleVoice, State().Parameters.thief.useMaleVoice);
    EXPECT_EQ(*CurrentThief().settings, State().Parameters.thief);
    voices.insert(State().Parameters.thief.useMaleVoice);
  }
  EXPECT_EQ(voices.size(), 2u);
}

TEST_F(LifecycleTest, CustomGamesAreAdjustedForTheirBoard) {
  // The first three fields are what the custom game asks for, the last two what must come out: the
  // arrival stored in the state and the sound set that is active after the start.
  struct Case {
    const char* map;
    const char* arrival;
    const char* sounds;
    const char* storedArrival;
    const char* activeSet;
  };
  // Two rules meet here. The classic board turns AMBIENT into BUILDING, and an AMBIENT request
  // plays the MODERN set. The first row shows that the sounds follow the arrival asked for: it is
  // stored as BUILDING, yet MODERN is active, while the second row asks for BUILDING and gets
  // CLASSIC.
  for (const Case& c : {Case{"GAMEBOARD_CLASSIC", "AMBIENT", "CLASSIC", "BUILDING", "MODERN"},
                        Case{"GAMEBOARD_CLASSIC", "BUILDING", "CLASSIC", "BUILDING", "CLASSIC"},
                        Case{"GAMEBOARD_STANDARD", "AMBIENT", "CLASSIC", "AMBIENT", "MODERN"},
                        Case{"GAMEBOARD_STANDARD", "BUILDING", "CLASSIC", "BUILDING", "CLASSIC"}}) {
    SCOPED_TRACE(std::string(c.map) + " " + c.arrival);
    // Undoes what the row before left active, so the rows that expect CLASSIC have to show a real
    // switch.
    _sounds.ActiveCagtegory("MODERN");
    GameParameters p;
    p.name = "mine";
    p.mapType = c.map;
    p.newThiefStyle = c.arrival;
    p.soundCategory = c.sounds;
    // Zero is a legal value and must come through the start as it is, not be taken for a missing
    // one and replaced.
    p.thief.stayProbability = 0;
    _game.NewGame(GameMode::STANDARD, false);
    _game.StartCustomGame(p, "my-id");

    const PilferwatchGameState& state = State();
    EXPECT_EQ(state.Difficulty(), GameDifficulty::CUSTOM);
    EXPECT_EQ(state.CustomDifficultyId(), "my-id");
    EXPECT_EQ(state.Parameters.newThiefStyle, c.storedArrival);
    EXPECT_EQ(state.Parameters.thief.stayProbability, 0);
    EXPECT_EQ(state.Parameters.mapType, c.map);
    EXPECT_EQ(state.Board()->Name, GameBoard::FromText(_game.BoardData(c.map))->Name);
    EXPECT_EQ(_sounds.ActiveCagtegory(), c.activeSet);
    // The adjustment has to happen before the save, so the file holds the stored arrival and not
    // the one asked for.
    EXPECT_EQ(_host.Saved()->Parameters.newThiefStyle, c.storedArrival);
  }
}

TEST_F(LifecycleTest, ResetBoardKeepsTheGameAndPlacesANewThiefOnAFreshBoard) {
  _game.NewGame(GameMode::STANDARD, true);
  _game.StartGame(GameDifficulty::ADVANCED);
  // Six moves after the placement make seven history entries, clearly more than the single one
  // expected after the reset.
  for (int i = 0; i < 6; ++i) _game.Model().MoveThief();
  // Held as a reference across the reset: the checks below rely on ResetBoard changing this state
  // in place.
  PilferwatchGameState& state = State();
  state.ThievesRemaining = 3;
  state.NumberOfPlayers = 4;
  // Marks the live board. If the reset kept that board instead of reading the content again, the
  // mark would still be there.
  state.Board()->Name = "scribbled on";
  // A copy, because the reset changes the live parameters.
  const GameParameters parameters = state.Parameters;
  const int savesBefore = _host.Saves;
  ASSERT_EQ(CurrentThief().History.size(), 7u);

  _game.ResetBoard();

  EXPECT_EQ(state.ThievesRemaining, 3);
  EXPECT_EQ(state.NumberOfPlayers, 4);
  EXPECT_EQ(state.GameMode, GameMode::STANDARD);
  EXPECT_EQ(_game.GameMode(), GameMode::STANDARD);
  EXPECT_TRUE(state.useKeypad);
  EXPECT_EQ(state.Difficulty(), GameDifficulty::ADVANCED);
  // Putting the old voice back into a copy lets one comparison cover the other parameters. The
  // voice is the one field that may differ.
  GameParameters now = state.Parameters;
  now.thief.useMaleVoice = parameters.thief.useMaleVoice;  // drawn anew for the new thief
  EXPECT_EQ(now, parameters);
  EXPECT_NE(state.Board()->Name, "scribbled on");
  ASSERT_EQ(CurrentThief().History.size(), 1u);
  EXPECT_TRUE(Contains(state.Board()->CrimeLocations, CurrentThief().CurrentTile));
  EXPECT_EQ(CurrentThief().CrimeTurns, std::vector<int>{0});
  // Not saved by the reset itself.
  EXPECT_EQ(_host.Saves, savesBefore);
}

TEST_F(LifecycleTest, CooperativeThievesWalkARandomEscapePathFromItsStart) {
  const auto paths = ShippedPaths();
  ASSERT_GE(paths.size(), 2u);
  std::set<int> used;
  _game.NewGame(GameMode::COOPERATIVE, false);
  _game.StartGame(GameDifficulty::STANDARD);
  // Each pass checks the current path first and then resets to draw the next, so the first pass
  // covers the path drawn by StartGame itself.
  for (int i = 0; i < 30; ++i) {
    PilferwatchGameState& state = State();
    ASSERT_GE(state.CoopPathIndex, 0);
    ASSERT_LT(state.CoopPathIndex, static_cast<int>(paths.size()));
    const auto& path = paths[static_cast<size_t>(state.CoopPathIndex)];
    EXPECT_EQ(_game.CoopPath(), path);
    EXPECT_EQ(CurrentThief().History, std::vector<int>{path[0]});
    used.insert(state.CoopPathIndex);
    _game.ResetBoard();
  }
  // Asks for two different paths and not for the full list, since 30 draws need not reach each
  // one.
  EXPECT_GE(used.size(), 2u);
  EXPECT_EQ(_host.Saved()->GameMode, GameMode::COOPERATIVE);
}

TEST_F(LifecycleTest, LoadingACooperativeGameResumesTheSamePath) {
  _game.NewGame(GameMode::SOLO, false);
  _game.StartGame(GameDifficulty::STANDARD);
  for (int i = 0; i < 4; ++i) _game.Model().MoveThief();
  const std::vector<int> path = _game.CoopPath();
  const std::vector<int> walked = CurrentThief().History;
  // The placement is path[0] and four moves add path[1] to path[4], which makes five entries.
  ASSERT_EQ(walked, std::vector<int>(path.begin(), path.begin() + 5));
  _host.SaveGame();

  // A later run of the app: new host, new lifecycle, the mode page never visited.
  FileStateHost host;
  SoundLibrary sounds{TwoSets()};
  PilferwatchGameLifecycle game(host, ShippedContent(), &sounds);
  ASSERT_TRUE(host.Load());
  // Load restores the state in the host; this call makes the lifecycle take it over. NewGame was
  // not called on this lifecycle, so the mode and the path checked below can come from nowhere but
  // the save.
  game.GameLoaded();

  EXPECT_EQ(game.GameMode(), GameMode::SOLO);
  EXPECT_EQ(game.CoopPath(), path);
  EXPECT_EQ(host.GameState()->Thief()->History, walked);
  // The loaded history ends at path[4], so the walk goes on with path[5] and must not start again
  // at path[0].
  EXPECT_EQ(game.Model().MoveThief(), path[5]);
  EXPECT_EQ(game.Model().MoveThief(), path[6]);
  EXPECT_FALSE(game.Model().IsCoopModeLost());
}

TEST_F(LifecycleTest, LoadedGamePlaysOnTheSavedBoardWithItsLookupsRebuilt) {
  _game.NewGame(GameMode::STANDARD, false);
  _game.StartGame(GameDifficulty::STANDARD);
  const GameBoard& original = *State().Board();
  const std::vector<int> building2 = original.TilesForBuilding(2);
  // Without this, two empty lists would compare equal below and prove nothing.
  ASSERT_FALSE(building2.empty());
  const int start = CurrentThief().CurrentTile;

  // Reads the raw JSON to show that the save carries the whole board, not just a name to look up
  // in the catalogue.
  Engine::Json::Value saved;
  ASSERT_TRUE(Engine::Json::Parse(Engine::Files::ReadAllText(_host.Path()).value_or(""), saved));
  EXPECT_EQ(saved["_board"]["Tiles"].size(), original.Tiles.size());
  EXPECT_EQ(saved["_board"]["CrimeLocations"].size(), original.CrimeLocations.size());

  // A catalogue without any board: the game can only come from the save file.
  FileStateHost host;
  // The null sound library also shows that loading and moving work without one.
  PilferwatchGameLifecycle game(host, PilferwatchContent{}, nullptr);
  ASSERT_TRUE(host.Load());
  game.GameLoaded();
  const GameBoard* board = host.GameState()->Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Tiles.size(), original.Tiles.size());
  // Answered from the lookups, which have to be built again from the loaded tiles.
  EXPECT_EQ(board->TilesForBuilding(2), building2);
  EXPECT_EQ(board->CrimeLocationList(), original.CrimeLocationList());
  ASSERT_NE(board->GetTile(start), nullptr);
  EXPECT_EQ(board->GetTile(start)->ConnectedTiles, original.GetTile(start)->ConnectedTiles);

  const int next = game.Model().MoveThief();
  const auto& links = original.GetTile(start)->ConnectedTiles;
  // A thief may stay where it is or take a connection, so both results are right.
  EXPECT_TRUE(next == start || Contains(links, next)) << start << " -> " << next;
}

TEST_F(LifecycleTest, LoadingAppliesTheSetupAdjustmentsAndTheSavedMode) {
  // Gives the lifecycle a mode that differs from the saved one, so the change made by loading can
  // be seen.
  _game.NewGame(GameMode::RETRO, true);
  GameParameters p;
  p.mapType = "GAMEBOARD_CLASSIC";
  p.soundCategory = "CLASSIC";
  p.SetNewThiefArrival(NewThiefArrivalType::AMBIENT);
  // The state is made by hand because StartCustomGame would adjust it before saving. This way the
  // file really holds AMBIENT on the classic board, and the adjustment is left to GameLoaded.
  _host.BeginNewGame();
  State().Initialize(GameDifficulty::CUSTOM, "x", GameMode::ONEVSMANY, _game.BoardData(p.mapType), p);
  _host.SaveGame();

  _sounds.ActiveCagtegory("CLASSIC");
  ASSERT_TRUE(_host.Load());
  _game.GameLoaded();
  EXPECT_EQ(State().Parameters.newThiefStyle, "BUILDING");
  EXPECT_EQ(_sounds.ActiveCagtegory(), "MODERN");
  EXPECT_EQ(_game.GameMode(), GameMode::ONEVSMANY);
  EXPECT_TRUE(_game.UseKeypad());
  // One against many has no escape path, so loading must leave the list empty.
  EXPECT_TRUE(_game.CoopPath().empty());
}

TEST_F(LifecycleTest, NewGameWithoutAModeOnlyLogs) {
  // Sets a mode first, to show that the failed call below leaves it alone. It also shows that
  // choosing a mode creates neither a state nor a save.
  _game.NewGame(GameMode::SOLO, true);
  CaptureLogSink log;
  _game.NewGame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR: cannot start a new game with no mode."));
  EXPECT_EQ(_game.GameMode(), GameMode::SOLO);
  EXPECT_EQ(_host.GameState(), nullptr);
  EXPECT_FALSE(_host.SaveExists());
}

TEST_F(LifecycleTest, EscapePathDataProblemsAreReported) {
  struct Case {
    const char* data;
    const char* message;
    bool placed;
  };
  // In the first three rows no path can be read, so the thief gets its settings but no placement.
  // In the last row the path is readable: tile 999 is reported, and the thief still starts at 133.
  for (const Case& c : {Case{"not json at all", "pathSpecs is null", false},
                        Case{"[\"173, 163\"]", "pathSpecs is null", false},
                        Case{"{}", "pathSpecs.paths is null", false},
                        Case{R"({"paths": ["133, 999"]})", "Coop Path 0 references invalid tile 999", true}}) {
    SCOPED_TRACE(c.data);
    PilferwatchContent content = ShippedContent();
    content.CoopPathData = c.data;
    FileStateHost host;
    PilferwatchGameLifecycle game(host, std::move(content), nullptr);
    game.NewGame(GameMode::COOPERATIVE, false);
    // Starts listening after the constructor and NewGame, so the message has to come from
    // StartGame.
    CaptureLogSink log;
    game.StartGame(GameDifficulty::STANDARD);
    EXPECT_TRUE(log.Contains(c.message));
    ASSERT_NE(host.GameState()->Thief(), nullptr);
    EXPECT_EQ(host.GameState()->Thief()->History.empty(), !c.placed);
    EXPECT_TRUE(host.GameState()->Thief()->settings);
  }
}

TEST_F(LifecycleTest, AnEscapePathIndexPastTheEndIsReportedBeforeANewOneIsDrawn) {
  _game.NewGame(GameMode::COOPERATIVE, false);
  _game.StartGame(GameDifficulty::STANDARD);
  // The reset looks up the path of the old index before it draws a new one, so the bad index is
  // reported once and then replaced by a valid one.
  State().CoopPathIndex = 99;
  CaptureLogSink log;
  _game.ResetBoard();
  EXPECT_TRUE(log.Contains("Coop path 99 does not exist"));
  EXPECT_LT(State().CoopPathIndex, static_cast<int>(ShippedPaths().size()));
  EXPECT_EQ(CurrentThief().History.size(), 1u);
}

TEST_F(LifecycleTest, ThiefParametersCanBeReplacedDuringPlay) {
  _game.NewGame(GameMode::STANDARD, false);
  _game.StartGame(GameDifficulty::STANDARD);
  ThiefSettings demo;
  // With these values the thief stands still, so a move that returns the same tile shows that the
  // model already uses the new settings.
  demo.name = "demo";
  demo.stayProbability = 100;
  demo.maxTurnsOnSameSpace = 100;
  _game.SetThiefParameters(demo);
  EXPECT_EQ(*CurrentThief().settings, demo);
  const int here = CurrentThief().CurrentTile;
  EXPECT_EQ(_game.Model().MoveThief(), here);
  // The replacement reaches the thief alone. The game's own parameters keep their set, so from
  // here on the two may differ.
  EXPECT_NE(State().Parameters.thief.name, "demo");
}

TEST_F(LifecycleTest, BoardCatalogueIsOffered) {
  EXPECT_EQ(_game.AvailableBoards(), (std::vector<std::string>{"GAMEBOARD_STANDARD", "GAMEBOARD_CLASSIC"}));
  EXPECT_EQ(_game.BoardData("GAMEBOARD_CLASSIC"), ShippedContent().Boards.BoardData("GAMEBOARD_CLASSIC"));
}

TEST_F(LifecycleTest, SelectionIsReadThroughTheSettingsStore) {
  // Written after the lifecycle was built, so the selection must be read from the store when asked
  // and not remembered from construction.
  Engine::SettingsStore::Instance().SetString("Pilferwatch.Difficulty", "ADVANCED");
  EXPECT_EQ(_game.CurrentDifficulty(), GameDifficulty::ADVANCED);
  EXPECT_EQ(_game.CurrentParameters(), _game.DefaultDifficulties().Advanced());

  GameParameters mine;
  mine.name = "Mine";
  mine.thief.maxRetrack = 2;
  const std::string id = CustomDifficultyManager::Instance()->NewProfile(mine);
  Engine::SettingsStore::Instance().SetString("Pilferwatch.Difficulty", "CUSTOM");
  Engine::SettingsStore::Instance().SetString("Pilferwatch.CustomDifficultyId", id);
  EXPECT_EQ(_game.CurrentDifficulty(), GameDifficulty::CUSTOM);
  EXPECT_EQ(_game.CurrentParameters(), mine);
  // The stored id now names no profile, and the parameters fall back to the standard set.
  CustomDifficultyManager::Instance()->DeleteProfile(id);
  EXPECT_EQ(_game.CurrentParameters(), _game.DefaultDifficulties().Standard());
}

}  // namespace
}  // namespace Quorvane::Pilferwatch::GameTest
