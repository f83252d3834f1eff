/*
 * Answers questions about a board's spaces and connections, and picks board texts from a
 * catalogue. The first lookup by id builds a map from id to index in Tiles, and subway, crime,
 * building and connection queries likewise keep their results. These caches do not notice later
 * changes to the public lists, so ClearCaches must follow any such change. Because const methods
 * fill them without a lock, first use from several threads at once needs outside care.
 */
#include "pilferwatch/model/GameBoard.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Quorvane::Pilferwatch {

using Engine::Log;

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Pilferwatch::TileType BoardTile::TileType() const {
  // An unknown category becomes BLOCKED without a log here, since this runs on many lookups.
  return ParseTileType(TileCategory).value_or(Pilferwatch::TileType::BLOCKED);
}

std::optional<GameBoard> GameBoard::FromText(std::string_view text) {
  std::string error;
  auto board = Engine::Json::FromText<GameBoard>(text, &error);
  if (!board) Log::Error("Failed to read board data: {0}", error);
  return board;
}

void GameBoard::ReportUnknownCategories() const {
  for (const auto& tile : Tiles) {
    if (!ParseTileType(tile.TileCategory)) {
      Log::Error("Tile {0} has unknown TileCategory \"{1}\"; it is read as BLOCKED", tile.TileId, tile.TileCategory);
    }
  }
}

void GameBoard::ClearCaches() const {
  _tileLookup.reset();
  _subwayTiles.reset();
  _crimeLocationList.reset();
  _tilesByBuilding.clear();
  _connectionsByTile.reset();
}

void GameBoard::InitTileLookup() const {
  std::unordered_map<int, size_t> lookup;
  lookup.reserve(Tiles.size());
  for (size_t i = 0; i < Tiles.size(); ++i) lookup[Tiles[i].TileId] = i;
  _tileLookup = std::move(lookup);
}

const BoardTile* GameBoard::GetTile(int tileId) const {
  if (!_tileLookup) InitTileLookup();
  auto it = _tileLookup->find(tileId);
  // The index is checked again because the lookup may be older than Tiles: if tiles were removed
  // since, an old index could point past the end.
  if (it == _tileLookup->end() || it->second >= Tiles.size()) return nullptr;
  return &Tiles[it->second];
}

TileType GameBoard::TypeOf(int tileId) const {
  const BoardTile* tile = GetTile(tileId);
  return tile ? tile->TileType() : TileType::BLOCKED;
}

bool GameBoard::IsSubwayTile(int tileId) const {
  const BoardTile* tile = GetTile(tileId);
  return tile && tile->TileType() == TileType::SUBWAY;
}

const std::vector<int>& GameBoard::SubwayTiles() const {
  if (!_subwayTiles) {
    std::vector<int> list;
    list.reserve(6);
    for (const auto& tile : Tiles) {
      if (tile.TileType() == TileType::SUBWAY) list.push_back(tile.TileId);
    }
    _subwayTiles = std::move(list);
  }
  return *_subwayTiles;
}

const std::vector<int>& GameBoard::CrimeLocationList() const {
  // This is a copy, so later edits to CrimeLocations do not show until the caches are cleared.
  if (!_crimeLocationList) _crimeLocationList = CrimeLocations;
  return *_crimeLocationList;
}

const std::vector<int>& GameBoard::TilesForBuilding(int buildingNumber) const {
  auto it = _tilesByBuilding.find(buildingNumber);
  if (it != _tilesByBuilding.end()) return it->second;
  std::vector<int> list;
  for (const auto& tile : Tiles) {
    if (tile.BuildingNumber() == buildingNumber) list.push_back(tile.TileId);
  }
  // A building without tiles is stored as an empty list, so it is not searched for again. Map
  // entries stay in place when others are added, so references returned earlier remain valid until
  // ClearCaches.
  return _tilesByBuilding.emplace(buildingNumber, std::move(list)).first->second;
}

void GameBoard::InitConnections() const {
  if (_connectionsByTile) return;
  std::unordered_map<int, std::vector<size_t>> byTile;
  for (size_t i = 0; i < Connections.size(); ++i) {
    // Each connection is filed under every space it lists, so it is found from either end.
    for (int id : Connections[i].Tiles) byTile[id].push_back(i);
  }
  _connectionsByTile = std::move(byTile);
}

Vector2 GameBoard::GetTileConnection(int from, int to) const {
  InitConnections();
  // Two subway spaces need no drawn connection, so they leave before the search and its warning.
  if (IsSubwayTile(from) && IsSubwayTile(to)) return {};
  auto it = _connectionsByTile->find(from);
  if (it != _connectionsByTile->end()) {
    for (size_t index : it->second) {
      // The indexes were added in board order, so the first listed connection holding both spaces
      // wins.
      if (Contains(Connections[index].Tiles, to)) return Connections[index].Position;
    }
  }
  Log::Warning("Failed to find connection between {0} and {1}", from, to);
  return {};
}

bool GameBoard::TryDoorException(int door, int from, int to, bool& isThroughDoor) const {
  isThroughDoor = false;
  bool found = false;
  for (const auto& pair : DoorExceptions) {
    if (pair.DoorTile != door) continue;
    bool fromIn1 = Contains(pair.Side1, from);
    bool toIn1 = Contains(pair.Side1, to);
    bool fromIn2 = Contains(pair.Side2, from);
    bool toIn2 = Contains(pair.Side2, to);
    // With Side1 {101} and Side2 {501}, going 101 to 501 or back is through the door, while 101 to
    // 101 is not. If either space is on neither list the answer is false, but the door still
    // counts as found.
    isThroughDoor = (fromIn1 && toIn2) || (toIn1 && fromIn2);
    found = true;
  }
  return found;
}

void GameBoard::ValidateConnections() const {
  for (const auto& tile : Tiles) {
    for (int id : tile.ConnectedTiles) {
      const BoardTile* other = GetTile(id);
      if (!other) {
        Log::Error("Tile {0} has connection to missing tile {1}", tile.TileId, id);
        // Nothing further can be checked without the other tile, and going on would use a null
        // pointer.
        continue;
      }
      // Comparing ids as well as addresses also catches a second tile entry with the same id.
      if (other == &tile || other->TileId == tile.TileId) {
        Log::Error("Tile {0} is connected to itself", tile.TileId);
      }
      // Each tile reports only its own outgoing links, so a one-way link is logged once, from the
      // side that has it.
      if (!Contains(other->ConnectedTiles, tile.TileId)) {
        Log::Error("Tile {0} has connection to {1} without a return.", tile.TileId, id);
      }
    }
  }
}

std::vector<std::string> BoardCatalogue::AvailableBoards() const {
  std::vector<std::string> names;
  names.reserve(_boards.size());
  for (const auto& def : _boards) names.push_back(def.nameToken);
  return names;
}

std::string BoardCatalogue::BoardData(std::string_view boardType) const {
  if (_boards.empty()) {
    Log::Error("The board catalogue is empty");
    return "";
  }
  for (const auto& def : _boards) {
    if (def.nameToken == boardType) {
      if (def.boardData) return *def.boardData;
      // The first match ends the search even without a text, and the first board's text then
      // stands in.
      break;
    }
  }
  return _boards.front().boardData.value_or("");
}

bool BoardCatalogue::HasBoard(std::string_view boardType) const {
  for (const auto& def : _boards) {
    if (def.nameToken == boardType) return def.boardData.has_value();
  }
  return false;
}

}  // namespace Quorvane::Pilferwatch
