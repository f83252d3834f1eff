/*
 * Reads the boards, escape paths and parameter sets under the source tree and holds them to the
 * rules that play depends on. Text goes through GameBoard::FromText, Json::FromText or
 * StandardParameters::FromFolder, and the result is checked directly or by a PilferwatchModel
 * built on it. The first three tests also keep a CaptureLogSink alive, so content that loads but
 * draws a message fails as well. The ShippedBoard tests run once for each board name.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "pilferwatch/model/CoopPathSpec.h"
#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "pilferwatch/model/StandardParameters.h"

using namespace Quorvane::Pilferwatch;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::Files;
using Quorvane::Engine::LogLevel;
namespace Json = Quorvane::Engine::Json;

namespace {

const std::string kData = QV_SOURCE_DIR "/assets/pilferwatch/data";

// A missing file is recorded as a failure here but does not stop the test; the caller gets empty
// text and has to assert on what it parses from it.
std::string Read(const std::string& relative) {
  auto text = Files::ReadAllText(kData + "/" + relative);
  EXPECT_TRUE(text.has_value()) << relative;
  return text.value_or("");
}

std::string Messages(const CaptureLogSink& log) {
  std::string all;
  for (const auto& e : log.Entries()) all += e.Message + "\n";
  return all;
}

}  // namespace

class ShippedBoard : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedBoard, ReadsAndPassesEveryCheck) {
  // The sink has to exist before the board is read, or messages from FromText would be missed.
  CaptureLogSink log;
  auto board = GameBoard::FromText(Read(std::string("boards/") + GetParam() + ".json"));
  ASSERT_TRUE(board);
  board->ValidateConnections();
  EXPECT_EQ(log.Entries().size(), 0u) << Messages(log);

  std::set<int> ids;
  for (const auto& tile : board->Tiles) {
    EXPECT_TRUE(ids.insert(tile.TileId).second) << "repeated id " << tile.TileId;
    EXPECT_TRUE(ParseTileType(tile.TileCategory).has_value()) << tile.TileId;
  }
  for (int area = 5; area <= 8; ++area) EXPECT_FALSE(board->TilesForBuilding(area).empty()) << "area " << area;
  EXPECT_NE(board->GetTile(500), nullptr);
  int stations = static_cast<int>(board->SubwayTiles().size());
  EXPECT_GE(stations, 4);
  EXPECT_LE(stations, 6);
  for (int b = 1; b <= 4; ++b) {
    int crimes = 0;
    // Integer division gives the building: 203 / 100 is 2. The comparison adds 1 for a match and 0
    // otherwise.
    for (int id : board->CrimeLocations) crimes += id / 100 == b;
    EXPECT_GE(crimes, 3) << "building " << b;
  }
  for (int id : board->CrimeLocations) EXPECT_NE(board->GetTile(id), nullptr) << id;
  // Every connected pair has a drawing point (rides between stations are not drawn).
  for (const auto& tile : board->Tiles) {
    // The returned point is not needed. A pair without one shows up through the warning count
    // checked after the loop.
    for (int other : tile.ConnectedTiles) board->GetTileConnection(tile.TileId, other);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << Messages(log);
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedBoard, ::testing::Values("GAMEBOARD_STANDARD", "GAMEBOARD_CLASSIC"));

TEST(ShippedContent, EveryEscapePathIsValidOnTheStandardBoard) {
  auto board = GameBoard::FromText(Read("boards/GAMEBOARD_STANDARD.json"));
  ASSERT_TRUE(board);
  auto pathSpec = Json::FromText<CoopPathSpec>(Read("escape_paths.json"));
  ASSERT_TRUE(pathSpec);
  EXPECT_GE(pathSpec->paths.size(), 8u);
  Thief thief;
  PilferwatchModel model(*board, thief, GameMode::COOPERATIVE);
  // Capturing starts once the board and paths are loaded, so the final count covers only the path
  // checks below.
  CaptureLogSink log;
  for (int i = 0; i < static_cast<int>(pathSpec->paths.size()); ++i) {
    std::vector<int> path = pathSpec->Path(i);
    // The index is passed so that a logged error can say which path is wrong.
    EXPECT_TRUE(model.ValidateCoopPath(i, path));
    EXPECT_GE(path.size(), 25u) << "path " << i;
    // LongRunTests walks 60 turns in the cooperative modes and expects to reach the end of the
    // path, so this upper limit cannot grow past that freely.
    EXPECT_LE(path.size(), 40u) << "path " << i;
    // Calling front() on an empty vector is undefined, so an empty path has to end the test here.
    ASSERT_FALSE(path.empty());
    const auto& crimes = board->CrimeLocations;
    EXPECT_NE(std::find(crimes.begin(), crimes.end(), path.front()), crimes.end()) << "path " << i;
  }
  EXPECT_EQ(log.Entries().size(), 0u) << Messages(log);
}

TEST(ShippedContent, EveryNamedParameterSetLoadsWithAName) {
  CaptureLogSink log;
  StandardParameters sets = StandardParameters::FromFolder(kData + "/parameters");
  // Maps board names to board texts, which lets the loop check that the mapType of a parameter set
  // names one of these two boards.
  BoardCatalogue catalogue({{"GAMEBOARD_STANDARD", Read("boards/GAMEBOARD_STANDARD.json")},
                            {"GAMEBOARD_CLASSIC", Read("boards/GAMEBOARD_CLASSIC.json")}});
  for (GameDifficulty d :
       {GameDifficulty::CLASSIC, GameDifficulty::STANDARD, GameDifficulty::INTERMEDIATE, GameDifficulty::ADVANCED}) {
    GameParameters p = sets.ForDifficulty(d);
    EXPECT_FALSE(p.name.empty()) << EnumName(d);
    EXPECT_TRUE(catalogue.HasBoard(p.mapType)) << EnumName(d) << " " << p.mapType;
    EXPECT_TRUE(ParseTipStyle(p.tipStyle)) << EnumName(d);
    EXPECT_TRUE(ParseNewThiefArrivalType(p.newThiefStyle)) << EnumName(d);
    EXPECT_TRUE(ParseClueBuildingFrequency(p.showBuildingWithClue)) << EnumName(d);
    // Files are written by the system, so reading and writing gives the same members back.
    auto again = Json::FromText<GameParameters>(Json::ToText(p));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, p);
  }
  EXPECT_EQ(sets.Classic().mapType, "GAMEBOARD_CLASSIC");
  EXPECT_EQ(log.Entries().size(), 0u) << Messages(log);
}

// A door or window onto the street must be judged a passage from every inside neighbour to every
// street neighbour and back, and no passage between two neighbours on the same side; where the
// search alone would judge it wrongly the board needs a door exception.
TEST_P(ShippedBoard, OuterDoorsAreJudgedByTheirSides) {
  auto board = GameBoard::FromText(Read(std::string("boards/") + GetParam() + ".json"));
  ASSERT_TRUE(board);
  // The model works on this object rather than on a copy, so the thief must outlive it.
  Thief thief;
  PilferwatchModel model(*board, thief);
  for (const auto& tile : board->Tiles) {
    if (!IsDoorway(tile.TileType())) continue;
    std::vector<int> inside, outside;
    for (int id : tile.ConnectedTiles) {
      // Neighbours that are doorways themselves belong to neither side. The others are split by
      // id: for a door 112, neighbour 122 is inside and 501 is outside.
      if (IsDoorway(board->TypeOf(id))) continue;
      (id >= 500 ? outside : inside).push_back(id);
    }
    // A door between two rooms has no street neighbour and so no outer side to test.
    if (inside.empty() || outside.empty()) continue;
    for (int a : inside) {
      for (int b : outside) {
        EXPECT_TRUE(model.IsDestinationThroughDoorway(a, tile.TileId, b)) << a << " -> " << tile.TileId << " -> " << b;
        EXPECT_TRUE(model.IsDestinationThroughDoorway(b, tile.TileId, a)) << b << " -> " << tile.TileId << " -> " << a;
      }
    }
    for (const auto* side : {&inside, &outside}) {
      for (int a : *side) {
        for (int b : *side) {
          // The same space on both ends is no pair of neighbours, so it is left out.
          if (a == b) continue;
          EXPECT_FALSE(model.IsDestinationThroughDoorway(a, tile.TileId, b))
              << a << " -> " << tile.TileId << " -> " << b << " (same side)";
        }
      }
    }
  }
}
