#pragma once
// Enumerations that configure a thief-chase game, with their stored names.
#include <optional>
#include <string_view>

namespace Quorvane::Pilferwatch {

enum class GameDifficulty { STANDARD = 0, INTERMEDIATE = 1, ADVANCED = 2, CLASSIC = 3, CUSTOM = 4 };
enum class GameMode { STANDARD = 0, ONEVSMANY = 1, COOPERATIVE = 2, SOLO = 3, RETRO = 4 };
enum class TipStyle { EXACT = 0, TWO_CHOICES = 1, TWO_QUADRANTS = 2 };
enum class NewThiefArrivalType { BUILDING = 0, AMBIENT = 1 };
enum class ClueBuildingFrequency { CHANGE = 0, ALWAYS = 1, NEVER = 2, CRIME = 3 };

const char* EnumName(GameDifficulty value);
const char* EnumName(GameMode value);
const char* EnumName(TipStyle value);
const char* EnumName(NewThiefArrivalType value);
const char* EnumName(ClueBuildingFrequency value);

// Exact, case-sensitive name matches; none for anything else.
std::optional<GameDifficulty> ParseGameDifficulty(std::string_view name);
std::optional<GameMode> ParseGameMode(std::string_view name);
std::optional<TipStyle> ParseTipStyle(std::string_view name);
std::optional<NewThiefArrivalType> ParseNewThiefArrivalType(std::string_view name);
std::optional<ClueBuildingFrequency> ParseClueBuildingFrequency(std::string_view name);

// Escape-path modes: the thief walks a fixed path instead of choosing its moves.
inline bool IsCoopMode(GameMode mode) { return mode == GameMode::COOPERATIVE || mode == GameMode::SOLO; }

}  // namespace Quorvane::Pilferwatch
