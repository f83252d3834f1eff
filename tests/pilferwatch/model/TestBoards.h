#pragma once
// Small boards built in code, and a thief placed on them, for the model tests.
#include <string>
#include <vector>

#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/Thief.h"

namespace Quorvane::Pilferwatch::Testing {

struct TileSpec {
  int id;
  const char* type;
  std::vector<int> links;
  std::vector<std::string> regions = {};
};

// Links are listed one way and mirrored, so every board built here passes ValidateConnections.
inline GameBoard MakeBoard(const std::vector<TileSpec>& specs, std::vector<int> crimes = {}) {
  GameBoard board;
  for (const auto& tileSpec : specs) {
    BoardTile tile;
    tile.TileId = tileSpec.id;
    tile.TileCategory = tileSpec.type;
    tile.RegionCategories = tileSpec.regions;
    board.Tiles.push_back(tile);
  }
  auto find = [&](int id) -> BoardTile* {
    for (auto& t : board.Tiles)
      if (t.TileId == id) return &t;
    return nullptr;
  };
  auto link = [&](BoardTile& t, int id) {
    for (int existing : t.ConnectedTiles)
      if (existing == id) return;
    t.ConnectedTiles.push_back(id);
  };
  for (const auto& tileSpec : specs) {
    for (int other : tileSpec.links) {
      link(*find(tileSpec.id), other);
      if (BoardTile* back = find(other)) link(*back, tileSpec.id);
    }
  }
  board.CrimeLocations = std::move(crimes);
  board.ClearCaches();
  return board;
}

// Settings that make a thief predictable: it never stays, may leave buildings at once, has no
// door preference and no loop avoidance. Tests switch on the one rule they look at.
inline ThiefSettings PlainSettings() {
  ThiefSettings s;
  s.stayProbability = 0;
  s.minTurnsBeforeExitingBuilding = 0;
  s.goThroughDoorProbability = 0;
  s.tryNotToShortLoop = false;
  s.maxRetrack = 100;
  return s;
}

inline Thief MakeThief(std::vector<int> history, ThiefSettings settings = PlainSettings(),
                       std::vector<int> crimeTurns = {}) {
  Thief thief;
  thief.History = std::move(history);
  thief.CurrentTile = thief.History.empty() ? 0 : thief.History.back();
  thief.CorrectBuilding = 1;
  thief.AltBuilding = 2;
  thief.CrimeTurns = std::move(crimeTurns);
  thief.settings = settings;
  return thief;
}

}  // namespace Quorvane::Pilferwatch::Testing
