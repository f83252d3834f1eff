#pragma once
// The kinds of board space and their names, which are also the strings stored in board data.
#include <optional>
#include <string_view>

namespace Quorvane::Pilferwatch {

enum class TileType { FLOOR = 0, STREET = 1, DOOR = 2, WINDOW = 3, SUBWAY = 4, BLOCKED = 5 };

const char* TileTypeName(TileType type);
// Exact, case-sensitive match of one of the six names; none otherwise.
std::optional<TileType> ParseTileType(std::string_view name);

inline bool IsDoorway(TileType type) { return type == TileType::DOOR || type == TileType::WINDOW; }

}  // namespace Quorvane::Pilferwatch
