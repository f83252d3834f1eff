/*
 * Checks the board model from JSON text to answers about tiles, buildings, connections and doors,
 * and the catalogue that finds a board's text by name. Several tests parse one shared text with
 * deliberate oddities, while others build small boards with MakeBoard. Bad data tends to give a
 * fallback value plus a log entry, so results are checked together with captured log counts. Tile
 * lookups and lists are cached, which is why a test that empties Tiles also clears the caches.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "pilferwatch/model/GameBoard.h"
#include "TestBoards.h"

using namespace Quorvane::Pilferwatch;
using namespace Quorvane::Pilferwatch::Testing;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::LogLevel;
namespace Json = Quorvane::Engine::Json;

namespace {

// The oddities are deliberate: an unknown member Extra, tiles with absent members, a category
// "Street" in the wrong case, and two connections between 111 and 122 at different positions.
const char* kBoardText = R"({
  "Name": "Test board", "Extra": 5,
  "Tiles": [
    {"TileId": 111, "X": 10, "Y": 20, "TileCategory": "DOOR", "Quadrant": 2, "ConnectedTiles": [122, 501],
     "RegionCategories": ["HARBOR"]},
    {"TileId": 122, "ConnectedTiles": [111]},
    {"TileId": 501, "TileCategory": "SUBWAY", "ConnectedTiles": [111, 502]},
    {"TileId": 502, "TileCategory": "Street", "ConnectedTiles": [501]},
    {"TileId": 610, "TileCategory": "SUBWAY"}
  ],
  "CrimeLocations": [122, 610],
  "Connections": [
    {"Position": {"x": 1.5, "y": 2.5}, "Tiles": [111, 122]},
    {"Position": {"x": 3, "y": 4}, "Tiles": [501, 111]},
    {"Position": {"x": 9, "y": 9}, "Tiles": [111, 122]}
  ],
  "DoorExceptions": [
    {"DoorTile": 111, "Side1": [122], "Side2": [501]}
  ]
})";

GameBoard ReadBoard(const char* text) {
  auto board = GameBoard::FromText(text);
  EXPECT_TRUE(board.has_value());
  // A failed parse is recorded above, and the caller then goes on with a default board instead of
  // dereferencing an empty optional.
  return board.value_or(GameBoard{});
}

}  // namespace

TEST(GameBoardJson, ReadsMembersAndKeepsDefaultsForAbsentOnes) {
  CaptureLogSink log;
  GameBoard board = ReadBoard(kBoardText);
  EXPECT_EQ(board.Name, "Test board");
  // The text has no SupportsAdvancedModes, so true is the default. Tile 122 gets FLOOR and
  // Quadrant -1 below in the same way.
  EXPECT_TRUE(board.SupportsAdvancedModes);
  ASSERT_EQ(board.Tiles.size(), 5u);
  const BoardTile& door = board.Tiles[0];
  EXPECT_EQ(door.X, 10);
  EXPECT_EQ(door.Y, 20);
  EXPECT_EQ(door.Quadrant, 2);
  EXPECT_EQ(door.TileType(), TileType::DOOR);
  EXPECT_EQ(door.RegionCategories, std::vector<std::string>{"HARBOR"});
  const BoardTile& floor = board.Tiles[1];
  EXPECT_EQ(floor.TileCategory, "FLOOR");
  EXPECT_EQ(floor.TileType(), TileType::FLOOR);
  EXPECT_EQ(floor.Quadrant, -1);
  EXPECT_TRUE(floor.RegionCategories.empty());
  EXPECT_EQ(board.Tiles[4].ConnectedTiles.size(), 0u);
  EXPECT_EQ(board.Connections[0].Position, (Vector2{1.5f, 2.5f}));
}

TEST(GameBoardJson, UnknownCategoryIsReportedOnceAtReadTimeAndReadsAsBlocked) {
  CaptureLogSink log;
  GameBoard board = ReadBoard(kBoardText);
  // The count is already 1 before any tile is asked for, so the check belongs to reading and not
  // to TypeOf.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "502"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Street"));
  log.Clear();
  EXPECT_EQ(board.TypeOf(502), TileType::BLOCKED);
  EXPECT_FALSE(board.IsSubwayTile(502));
  EXPECT_EQ(board.TypeOf(502), TileType::BLOCKED);
  EXPECT_EQ(log.Entries().size(), 0u) << "asking for the type again must not report again";
  // The data itself is kept as written, so a saved game writes back what was read.
  EXPECT_EQ(board.GetTile(502)->TileCategory, "Street");
}

TEST(GameBoardJson, BoardInsideAnotherRecordIsCheckedToo) {
  CaptureLogSink log;
  // Wrapping the board in an array takes it past GameBoard::FromText, so the category check has to
  // be part of the JSON conversion itself.
  std::string text = std::string(R"({"boards":[)") + kBoardText + "]}";
  Json::Value json;
  ASSERT_TRUE(Json::Parse(text, json));
  std::vector<GameBoard> boards;
  ASSERT_TRUE(Json::FromValue(json["boards"], boards));
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(GameBoardJson, WritesMembersInOrderAndReadsBackTheSameBoard) {
  CaptureLogSink log;
  GameBoard board = ReadBoard(kBoardText);
  std::string text = Json::ToText(board);
  // Position 1 is right behind the opening brace, so Name comes first and no whitespace is
  // written.
  EXPECT_EQ(text.find("\"Name\""), 1u);
  EXPECT_LT(text.find("\"SupportsAdvancedModes\""), text.find("\"Tiles\""));
  EXPECT_LT(text.find("\"CrimeLocations\""), text.find("\"Connections\""));
  EXPECT_LT(text.find("\"Connections\""), text.find("\"DoorExceptions\""));
  EXPECT_NE(text.find(R"({"TileId":111,"X":10,"Y":20,"TileCategory":"DOOR","Quadrant":2,)"
                      R"("ConnectedTiles":[122,501],"RegionCategories":["HARBOR"]})"),
            std::string::npos);
  // Members the model does not know are dropped on reading and cannot be written back.
  EXPECT_EQ(text.find("Extra"), std::string::npos);
  GameBoard again = ReadBoard(text.c_str());
  // Comparing the two texts also covers the defaults, which were absent from the input but are
  // written out the first time.
  EXPECT_EQ(Json::ToText(again), text);
}

TEST(GameBoardJson, NonBoardTextIsLoggedAndYieldsNone) {
  CaptureLogSink log;
  EXPECT_FALSE(GameBoard::FromText("{not json").has_value());
  // Valid JSON that is not an object is refused like broken text, with one error for each.
  EXPECT_FALSE(GameBoard::FromText("[1,2]").has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(GameBoard, BuildingNumbers) {
  struct Case {
    int id;
    // The expected number is the id divided by 100 with the remainder dropped: 512 gives 5 and 99
    // gives 0.
    int building;
  } cases[] = {{512, 5}, {99, 0}, {407, 4}, {111, 1}, {888, 8}};
  for (const auto& c : cases) {
    BoardTile tile;
    tile.TileId = c.id;
    EXPECT_EQ(tile.BuildingNumber(), c.building) << c.id;
  }
}

TEST(GameBoard, LookupsAndCachedLists) {
  CaptureLogSink log;
  GameBoard board = ReadBoard(kBoardText);
  EXPECT_EQ(board.GetTile(999), nullptr);
  EXPECT_EQ(board.TypeOf(999), TileType::BLOCKED);
  ASSERT_NE(board.GetTile(122), nullptr);
  EXPECT_EQ(board.GetTile(122)->TileId, 122);
  // The lists keep the order of the board text, and 502 stays out because its category is not
  // SUBWAY.
  EXPECT_EQ(board.SubwayTiles(), (std::vector<int>{501, 610}));
  EXPECT_EQ(board.CrimeLocationList(), (std::vector<int>{122, 610}));
  EXPECT_EQ(board.TilesForBuilding(1), (std::vector<int>{111, 122}));
  EXPECT_EQ(board.TilesForBuilding(5), (std::vector<int>{501, 502}));
  EXPECT_TRUE(board.TilesForBuilding(3).empty());
  EXPECT_TRUE(board.IsSubwayTile(610));
  EXPECT_FALSE(board.IsSubwayTile(111));
  // A copied board answers from its own data.
  GameBoard copy = board;
  // Emptying the original and its caches would break the copy if its lookups still pointed into
  // the original's tiles.
  board.Tiles.clear();
  board.ClearCaches();
  EXPECT_EQ(copy.GetTile(610)->TileId, 610);
  EXPECT_EQ(copy.TilesForBuilding(1).size(), 2u);
}

TEST(GameBoard, RepeatedIdKeepsTheLaterTile) {
  // The same id appears as STREET and then as SUBWAY; the answer shows that the second replaces
  // the first in the lookup.
  GameBoard board = MakeBoard({{501, "STREET", {}}, {501, "SUBWAY", {}}});
  EXPECT_EQ(board.TypeOf(501), TileType::SUBWAY);
}

TEST(GameBoard, TileConnectionPoints) {
  CaptureLogSink log;
  GameBoard board = ReadBoard(kBoardText);
  // Reading the board logs an error for tile 502, which would spoil the zero counts below.
  log.Clear();
  EXPECT_EQ(board.GetTileConnection(111, 122), (Vector2{1.5f, 2.5f})) << "the first matching connection wins";
  // The entry is written as [501, 111]; the next line asks the other way round and must get the
  // same point.
  EXPECT_EQ(board.GetTileConnection(501, 111), (Vector2{3, 4}));
  EXPECT_EQ(board.GetTileConnection(111, 501), (Vector2{3, 4}));
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(board.GetTileConnection(501, 610), (Vector2{0, 0}));
  EXPECT_EQ(log.Entries().size(), 0u) << "subway rides are not drawn and not reported";
  // 122 is a floor and 502 reads as blocked, so this is no subway ride. The point is (0, 0) again,
  // and only the warning tells the two cases apart.
  EXPECT_EQ(board.GetTileConnection(122, 502), (Vector2{0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to find connection between 122 and 502"));
}

TEST(GameBoard, DoorExceptions) {
  GameBoard board = MakeBoard({{111, "DOOR", {}}});
  board.DoorExceptions = {{111, {121, 122}, {501}}};
  // The return value says whether the door has an exception, and through says whether the move is
  // allowed. Starting from true shows that a door without an exception sets it to false.
  bool through = true;
  EXPECT_FALSE(board.TryDoorException(112, 121, 501, through));
  EXPECT_FALSE(through);
  EXPECT_TRUE(board.TryDoorException(111, 121, 501, through));
  EXPECT_TRUE(through);
  // The sides work in both directions: 501 is on Side2 and 122 on Side1.
  EXPECT_TRUE(board.TryDoorException(111, 501, 122, through));
  EXPECT_TRUE(through);
  EXPECT_TRUE(board.TryDoorException(111, 121, 122, through));
  EXPECT_FALSE(through) << "same side";
  EXPECT_TRUE(board.TryDoorException(111, 121, 777, through));
  EXPECT_FALSE(through) << "a space on neither side";
  // A second exception for the same door decides.
  board.DoorExceptions.push_back({111, {121}, {122}});
  EXPECT_TRUE(board.TryDoorException(111, 121, 501, through));
  EXPECT_FALSE(through);
  EXPECT_TRUE(board.TryDoorException(111, 121, 122, through));
  EXPECT_TRUE(through);
}

TEST(GameBoard, ValidateConnectionsReportsEachFaultOnce) {
  GameBoard board = MakeBoard({{501, "STREET", {502}}, {502, "STREET", {}}, {503, "STREET", {}}});
  // The faulty links are set on the tile directly, since MakeBoard appears to supply return links:
  // the valid board below names its link on one side only and still passes.
  board.Tiles[2].ConnectedTiles = {501, 503, 999};  // one-way to 501, to itself, to a missing tile
  CaptureLogSink log;
  board.ValidateConnections();
  // One error for each bad link, so the link from 503 to itself is not reported a second time as
  // lacking a return.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("Tile 503 has connection to 501 without a return."));
  EXPECT_TRUE(log.Contains("Tile 503 is connected to itself"));
  EXPECT_TRUE(log.Contains("Tile 503 has connection to missing tile 999"));
  log.Clear();
  GameBoard sound = MakeBoard({{501, "STREET", {502}}, {502, "STREET", {}}});
  sound.ValidateConnections();
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(BoardCatalogue, FindsBoardsByNameAndFallsBackToTheFirst) {
  BoardCatalogue catalogue({{"GAMEBOARD_STANDARD", "standard text"},
                            {"GAMEBOARD_CLASSIC", "classic text"},
                            {"GAMEBOARD_EMPTY", std::nullopt}});
  EXPECT_EQ(catalogue.AvailableBoards(),
            (std::vector<std::string>{"GAMEBOARD_STANDARD", "GAMEBOARD_CLASSIC", "GAMEBOARD_EMPTY"}));
  EXPECT_EQ(catalogue.BoardData("GAMEBOARD_CLASSIC"), "classic text");
  EXPECT_EQ(catalogue.BoardData("GAMEBOARD_MOON"), "standard text");
  EXPECT_EQ(catalogue.BoardData("gameboard_classic"), "standard text") << "names compare exactly";
  EXPECT_EQ(catalogue.BoardData("GAMEBOARD_EMPTY"), "standard text");
  EXPECT_TRUE(catalogue.HasBoard("GAMEBOARD_CLASSIC"));
  EXPECT_FALSE(catalogue.HasBoard("GAMEBOARD_EMPTY"));
  CaptureLogSink log;
  // An empty catalogue has no first board to fall back to, so the request is logged as an error.
  EXPECT_EQ(BoardCatalogue().BoardData("GAMEBOARD_STANDARD"), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
