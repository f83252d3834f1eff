/*
 * Converts enum values to their stored names and back. Each enum has one name table, used in both
 * directions: the value is the index of its name, and parsing returns the index where the name was
 * found. Two templates do the work, and the public functions only choose the table.
 */
#include "pilferwatch/model/GameEnums.h"

#include <array>
#include <utility>

#include "pilferwatch/model/TileType.h"

namespace Quorvane::Pilferwatch {

namespace {

template <class E, size_t N>
const char* NameOf(const std::array<const char*, N>& names, E value) {
  // A negative value becomes a huge index in this cast, so the single upper check covers both ends
  // and gives "".
  auto index = static_cast<size_t>(value);
  return index < N ? names[index] : "";
}

// E appears only in the return type, so callers must name it; N comes from the table.
template <class E, size_t N>
std::optional<E> Parse(const std::array<const char*, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<E>(i);
  }
  return std::nullopt;
}

// The order in these tables must follow the enum values: GameMode::COOPERATIVE is 2, so its name
// is third in kModes. When adding a name, raise the count too; a count larger than the list leaves
// null entries, which Parse must not compare.
constexpr std::array<const char*, 6> kTileTypes{"FLOOR", "STREET", "DOOR", "WINDOW", "SUBWAY", "BLOCKED"};
constexpr std::array<const char*, 5> kDifficulties{"STANDARD", "INTERMEDIATE", "ADVANCED", "CLASSIC", "CUSTOM"};
constexpr std::array<const char*, 5> kModes{"STANDARD", "ONEVSMANY", "COOPERATIVE", "SOLO", "RETRO"};
constexpr std::array<const char*, 3> kTipStyles{"EXACT", "TWO_CHOICES", "TWO_QUADRANTS"};
constexpr std::array<const char*, 2> kArrivals{"BUILDING", "AMBIENT"};
constexpr std::array<const char*, 4> kFrequencies{"CHANGE", "ALWAYS", "NEVER", "CRIME"};

}  // namespace

const char* TileTypeName(TileType type) { return NameOf(kTileTypes, type); }
std::optional<TileType> ParseTileType(std::string_view name) { return Parse<TileType>(kTileTypes, name); }

const char* EnumName(GameDifficulty value) { return NameOf(kDifficulties, value); }
const char* EnumName(GameMode value) { return NameOf(kModes, value); }
const char* EnumName(TipStyle value) { return NameOf(kTipStyles, value); }
const char* EnumName(NewThiefArrivalType value) { return NameOf(kArrivals, value); }
const char* EnumName(ClueBuildingFrequency value) { return NameOf(kFrequencies, value); }

std::optional<GameDifficulty> ParseGameDifficulty(std::string_view name) {
  return Parse<GameDifficulty>(kDifficulties, name);
}
std::optional<GameMode> ParseGameMode(std::string_view name) { return Parse<GameMode>(kModes, name); }
std::optional<TipStyle> ParseTipStyle(std::string_view name) { return Parse<TipStyle>(kTipStyles, name); }
std::optional<NewThiefArrivalType> ParseNewThiefArrivalType(std::string_view name) {
  return Parse<NewThiefArrivalType>(kArrivals, name);
}
std::optional<ClueBuildingFrequency> ParseClueBuildingFrequency(std::string_view name) {
  return Parse<ClueBuildingFrequency>(kFrequencies, name);
}

}  // namespace Quorvane::Pilferwatch
