#pragma once
// The city board: numbered spaces and their connections, read from board JSON and never changed
// afterwards. Lookups build their caches on first use.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Json.h"
#include "pilferwatch/model/TileType.h"

namespace Quorvane::Pilferwatch {

// One space of the board.
struct BoardTile {
  int TileId = 0;
  int X = 0;
  int Y = 0;  // grows downwards on the map picture
  std::string TileCategory = "FLOOR";
  int Quadrant = -1;
  std::vector<int> ConnectedTiles;
  std::vector<std::string> RegionCategories;
  QV_FIELDS(TileId, X, Y, TileCategory, Quadrant, ConnectedTiles, RegionCategories)

  // TileId / 100: buildings 1 to 4, outside areas 5 and above.
  int BuildingNumber() const { return TileId / 100; }
  // TileCategory as a type; a name that is no type reads as BLOCKED (reported when the board is read).
  ::Quorvane::Pilferwatch::TileType TileType() const;
  const std::vector<int>& ConnectedTileList() const { return ConnectedTiles; }
};

struct Vector2 {
  float x = 0;
  float y = 0;
  QV_FIELDS(x, y)
  bool operator==(const Vector2&) const = default;
};

// A point on the map where the path between the listed spaces is drawn.
struct TileConnection {
  Vector2 Position;
  std::vector<int> Tiles;
  QV_FIELDS(Position, Tiles)
};

// A door whose two sides are listed explicitly instead of worked out by search.
struct DoorPairs {
  int DoorTile = 0;
  std::vector<int> Side1;
  std::vector<int> Side2;
  QV_FIELDS(DoorTile, Side1, Side2)
};

class GameBoard {
 public:
  std::string Name;
  bool SupportsAdvancedModes = true;
  std::vector<BoardTile> Tiles;
  std::vector<int> CrimeLocations;
  std::vector<TileConnection> Connections;
  std::vector<DoorPairs> DoorExceptions;
  QV_FIELDS(Name, SupportsAdvancedModes, Tiles, CrimeLocations, Connections, DoorExceptions)

  // Reads a board text; logs and returns none when the text is no board. Unknown tile
  // categories are reported here, once per tile.
  static std::optional<GameBoard> FromText(std::string_view text);
  // Logs one error per tile whose TileCategory is no type name.
  void ReportUnknownCategories() const;

  // Null when the id is not on the board.
  const BoardTile* GetTile(int tileId) const;
  bool IsSubwayTile(int tileId) const;
  // The type of a space; BLOCKED for an id that is not on the board.
  TileType TypeOf(int tileId) const;
  const std::vector<int>& SubwayTiles() const;
  const std::vector<int>& CrimeLocationList() const;
  const std::vector<int>& TilesForBuilding(int buildingNumber) const;

  // Rebuilds the id lookup, e.g. after tiles were added in code; a repeated id keeps the later index.
  void InitTileLookup() const;
  void InitConnections() const;
  // Forgets every cache; for a board whose data was changed or read over.
  void ClearCaches() const;
  // Where the path from one space to another is drawn; (0, 0) for subway rides and missing paths.
  Vector2 GetTileConnection(int from, int to) const;
  // True when the door has an exception; isThroughDoor then tells whether from and to lie on
  // opposite sides (the last matching exception decides).
  bool TryDoorException(int door, int from, int to, bool& isThroughDoor) const;
  // Logs missing, self and one-way connections; changes nothing.
  void ValidateConnections() const;

 private:
  mutable std::optional<std::unordered_map<int, size_t>> _tileLookup;
  mutable std::optional<std::vector<int>> _subwayTiles;
  mutable std::optional<std::vector<int>> _crimeLocationList;
  mutable std::map<int, std::vector<int>> _tilesByBuilding;
  // Indexes into Connections, so a copied board keeps valid caches.
  mutable std::optional<std::unordered_map<int, std::vector<size_t>>> _connectionsByTile;
};

// One entry of the board catalogue: a board type and its JSON text.
struct GameBoardDef {
  std::string nameToken;
  std::optional<std::string> boardData;
};

class BoardCatalogue {
 public:
  BoardCatalogue() = default;
  explicit BoardCatalogue(std::vector<GameBoardDef> boards) : _boards(std::move(boards)) {}

  std::vector<std::string> AvailableBoards() const;
  // The text of the first entry named boardType; the first entry's text when none matches or
  // the match has no text; "" for an empty catalogue.
  std::string BoardData(std::string_view boardType) const;
  // True when an entry has exactly this name and a text.
  bool HasBoard(std::string_view boardType) const;
  const std::vector<GameBoardDef>& Boards() const { return _boards; }

 private:
  std::vector<GameBoardDef> _boards;
};

}  // namespace Quorvane::Pilferwatch

namespace Quorvane::Engine {

// Boards read anywhere (a board file or the board inside a saved game) report unknown tile
// categories as they are read.
template <>
struct JsonTraits<Pilferwatch::GameBoard> {
  static Json::Value ToJson(const Pilferwatch::GameBoard& board) {
    Json::Value obj = Json::Value::object();
    Json::Detail::Writer writer{obj};
    Pilferwatch::GameBoard::VisitFieldsOf(board, writer);
    return obj;
  }
  static bool FromJson(const Json::Value& json, Pilferwatch::GameBoard& board) {
    if (!json.is_object()) return false;
    Json::Detail::Reader reader{json};
    Pilferwatch::GameBoard::VisitFieldsOf(board, reader);
    board.ClearCaches();
    board.ReportUnknownCategories();
    return true;
  }
};

}  // namespace Quorvane::Engine
