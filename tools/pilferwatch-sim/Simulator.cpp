/*
 * Plays seeded games with the thief model and prints a JSON line for each, or one table of figures
 * for them all. RunSimulator checks the arguments, loads boards, parameters and, for cooperative
 * modes, escape paths, then calls SimulateGame once per game. Each result goes either to
 * ToJsonLine or into a Stats that PrintStats shows at the end. The random generator is shared by
 * the whole program and seeded anew for each game, so a single game can be replayed from its own
 * seed. Exit codes are 0 for success, 1 for data that cannot be used and 2 for bad arguments.
 */
#include "tools/pilferwatch-sim/Simulator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/model/CoopPathSpec.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "pilferwatch/model/StandardParameters.h"

namespace Quorvane::Pilferwatch::Sim {

using Engine::Files;
using Engine::Log;
using Engine::LogLevel;
using Engine::Random;
namespace Json = Engine::Json;

namespace {

const char* kUsage =
    "usage: pilferwatch-sim [--difficulty STANDARD|INTERMEDIATE|ADVANCED|CLASSIC | --params FILE]\n"
    "                       [--mode STANDARD|ONEVSMANY|COOPERATIVE|SOLO|RETRO] [--seed N] [--turns N]\n"
    "                       [--games N] [--stats] [--board TYPE] [--data DIR] [--log-decisions]\n"
    "  Plays games with the thief-chase model and prints one JSON line per game, or with --stats\n"
    "  a table of behaviour figures. --board TYPE prints that board's data and exits.\n"
    "  --data DIR is the folder holding boards/, parameters/ and escape_paths.json.\n";

// Each name is also the name of its file in boards/, without the .json, so a new type needs a file
// to match.
const char* kBoardTypes[] = {"GAMEBOARD_STANDARD", "GAMEBOARD_CLASSIC"};

// Accepts the text only if the number uses all of it, so "12x" and an empty text fail. An unsigned
// type also refuses "-1". Callers must not use value after a failure, because "12x" has already
// stored 12 by then.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

struct Options {
  // Left empty unless given, so that a clash with --params can be noticed; RunSimulator falls back
  // to STANDARD.
  std::optional<GameDifficulty> difficulty;
  std::optional<std::string> paramsFile;
  GameMode mode = GameMode::STANDARD;
  uint64_t seed = 1;
  int turns = 100;
  int games = 1;
  bool stats = false;
  bool logDecisions = false;
  std::optional<std::string> board;
  std::string dataDir = QV_DEFAULT_DATA_DIR;
};

// Empty on success, else the reason.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--stats") {
      o.stats = true;
      continue;
    }
    if (a == "--log-decisions") {
      o.logDecisions = true;
      continue;
    }
    // From here on every argument takes a value, and it is fetched before the name is checked. An
    // unknown word at the very end is therefore reported as needing a value.
    if (i + 1 >= args.size()) return a + " needs a value";
    const std::string& v = args[++i];
    if (a == "--difficulty") {
      o.difficulty = ParseGameDifficulty(v);
      if (!o.difficulty || *o.difficulty == GameDifficulty::CUSTOM) return "unknown difficulty " + v;
    } else if (a == "--params") {
      o.paramsFile = v;
    } else if (a == "--mode") {
      auto mode = ParseGameMode(v);
      if (!mode) return "unknown mode " + v;
      o.mode = *mode;
    } else if (a == "--seed") {
      if (!ParseNumber(v, o.seed)) return "bad seed " + v;
    } else if (a == "--turns") {
      // Zero is allowed and gives a game that consists of the placing alone.
      if (!ParseNumber(v, o.turns) || o.turns < 0) return "bad number of turns " + v;
    } else if (a == "--games") {
      if (!ParseNumber(v, o.games) || o.games < 1) return "bad number of games " + v;
    } else if (a == "--board") {
      o.board = v;
    } else if (a == "--data") {
      o.dataDir = v;
    } else {
      return "unknown argument " + a;
    }
  }
  // Checked after the loop, so the order of the two arguments does not matter.
  if (o.difficulty && o.paramsFile) return "--difficulty and --params exclude each other";
  return "";
}

BoardCatalogue LoadCatalogue(const std::string& dataDir) {
  std::vector<GameBoardDef> defs;
  for (const char* type : kBoardTypes) {
    // A file that cannot be read does not stop the loading; it comes to light when RunSimulator
    // asks HasBoard.
    defs.push_back({type, Files::ReadAllText(Files::Join(dataDir, std::string("boards/") + type + ".json"))});
  }
  return BoardCatalogue(std::move(defs));
}

bool IsStreet(const GameBoard& board, int id) {
  TileType type = board.TypeOf(id);
  // Subway tiles count as street too, which matters for the street share in Stats.
  return type == TileType::STREET || type == TileType::SUBWAY;
}

bool Has(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

GameResult SimulateGame(const GameBoard& board, const std::string& boardName, const GameParameters& parameters,
                        GameMode mode, uint64_t seed, int turns, const std::vector<std::vector<int>>& escapePaths,
                        bool logDecisions) {
  GameResult result;
  result.seed = seed;
  result.mode = mode;
  result.board = boardName;
  // Must come before the model is built and the thief placed, so that random draws made there
  // already follow from the seed.
  Random::Seed(seed);
  // The model works on result.thief itself, so the history read below grows with each move and
  // nothing has to be copied back.
  PilferwatchModel model(board, result.thief, mode);
  model.LogDecisionProcess = logDecisions;
  model.PlaceNewThief(parameters.thief, escapePaths);
  if (mode == GameMode::ONEVSMANY) {
    const auto& crimes = board.CrimeLocationList();
    // Moves the placed thief to a random crime location. The index relies on Range leaving out its
    // upper bound: five locations give 0 to 4.
    if (!crimes.empty()) model.MoveTo(crimes[static_cast<size_t>(Random::Range(0, static_cast<int>(crimes.size())))]);
  }
  result.coopPath = model.CoopPath();
  std::vector<std::string> clue;
  // Placing gives a clue of its own, so a game with 3 moves has 4 clues.
  if (!result.thief.History.empty()) {
    model.LastMoveSoundCategories(clue);
    result.clues.push_back(clue);
  }
  for (int turn = 0; turn < turns && !result.thief.History.empty(); ++turn) {
    // A move shows only in the history growing. Without this check, a thief at the end of its path
    // would repeat the last clue for all the turns left.
    size_t before = result.thief.History.size();
    model.MoveThief();
    if (result.thief.History.size() == before) break;  // the end of an escape path
    model.LastMoveSoundCategories(clue);
    result.clues.push_back(clue);
  }
  return result;
}

std::string ToJsonLine(const GameResult& result) {
  Json::Value line = Json::Value::object();
  line["seed"] = result.seed;
  line["mode"] = EnumName(result.mode);
  line["board"] = result.board;
  if (IsCoopMode(result.mode)) line["coopPath"] = Json::ToValue(result.coopPath);
  line["thief"] = Json::ToValue(result.thief);
  line["clues"] = Json::ToValue(result.clues);
  return Json::Dump(line);
}

// Adds one game to the running sums. A visit is an unbroken stretch in one building, and a change
// is a visit to another building than the last, even with street in between. Buildings 1, 1,
// street, 2 give 2 visits, 1 change and 3 turns in buildings, a mean of 1.5. Buildings 1, street,
// 1 give 2 visits and no change.
void Stats::Add(const GameBoard& board, const Thief& thief) {
  const auto& h = thief.History;
  ++games;
  int previousBuilding = 0;  // building of the last visit, across street stretches
  int visitBuilding = 0;     // building of the visit under way, 0 on the street
  for (size_t i = 0; i < h.size(); ++i) {
    int id = h[i];
    // The hundreds digit is the building: 237 is in building 2. Ids outside 100 to 499 give 0.
    int building = id >= 100 && id <= 499 ? id / 100 : 0;
    if (building != visitBuilding) {
      if (building != 0) {
        ++buildingVisits;
        if (previousBuilding != 0 && previousBuilding != building) ++buildingChanges;
        previousBuilding = building;
      }
      visitBuilding = building;
    }
    if (building != 0) ++turnsInBuildingVisits;
    // The first entry is where the thief began. It counts towards a visit but is no turn, and it
    // has no entry before it to compare with.
    if (i == 0) continue;
    ++turns;
    // SubwayTurns holds indices into History. A ride is tested first, so one that ends where it
    // began is not counted as a stay.
    bool ride = Has(thief.SubwayTurns, static_cast<int>(i));
    if (ride) ++rides;
    else if (id == h[i - 1]) ++stays;
    if (IsStreet(board, id)) ++streetTurns;
  }
  // Each entry above zero adds one, whatever its size.
  for (int c : thief.CrimeTurns) crimes += c > 0;
}

void PrintStats(const Stats& s, const std::string& heading, std::ostream& out) {
  // With no turns played, as after --turns 0, this gives 0 instead of dividing by zero. 30 events
  // in 200 turns give 15.
  auto per100 = [&](long count) { return s.turns > 0 ? 100.0 * static_cast<double>(count) / static_cast<double>(s.turns) : 0.0; };
  auto row = [&](const char* label, double value, const char* unit) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "  %-34s %9.2f%s\n", label, value, unit);
    out << buffer;
  };
  out << heading << "\n";
  out << "  games " << s.games << ", turns " << s.turns << "\n";
  row("stays per 100 turns", per100(s.stays), "");
  row("crimes per 100 turns", per100(s.crimes), "");
  row("subway rides per 100 turns", per100(s.rides), "");
  row("building changes per game", s.games ? static_cast<double>(s.buildingChanges) / s.games : 0.0, "");
  row("building changes per 100 turns", per100(s.buildingChanges), "");
  row("mean turns per building visit",
      s.buildingVisits ? static_cast<double>(s.turnsInBuildingVisits) / static_cast<double>(s.buildingVisits) : 0.0,
      "");
  row("share of turns on the street", per100(s.streetTurns), " %");
}

int RunSimulator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string problem = ParseOptions(args, o);
  if (!problem.empty()) {
    err << "pilferwatch-sim: " << problem << "\n" << kUsage;
    return 2;
  }
  // Set before any data is loaded, so messages from loading obey the same threshold.
  Log::SetConsoleMinimumLevel(o.logDecisions ? LogLevel::Info : LogLevel::Warning);
  BoardCatalogue catalogue = LoadCatalogue(o.dataDir);

  if (o.board) {
    if (!catalogue.HasBoard(*o.board)) {
      // A listed type without data is a problem with the files and returns 1. A name not on the
      // list is a wrong argument, so the usage text follows and 2 is returned.
      bool known = std::find(std::begin(kBoardTypes), std::end(kBoardTypes), *o.board) != std::end(kBoardTypes);
      err << "pilferwatch-sim: " << (known ? "cannot read board " : "unknown board type ") << *o.board << "\n";
      if (known) return 1;
      err << kUsage;
      return 2;
    }
    out << catalogue.BoardData(*o.board);
    return 0;
  }

  GameParameters parameters;
  std::string setName;
  if (o.paramsFile) {
    auto text = Files::ReadAllText(*o.paramsFile);
    std::string error;
    // The parser fills error only if there was text to parse, so the message adds a reason only
    // then.
    auto read = text ? Json::FromText<GameParameters>(*text, &error) : std::nullopt;
    if (!read) {
      err << "pilferwatch-sim: cannot read parameters " << *o.paramsFile << (text ? ": " + error : "") << "\n";
      return 1;
    }
    parameters = *read;
    setName = *o.paramsFile;
  } else {
    GameDifficulty difficulty = o.difficulty.value_or(GameDifficulty::STANDARD);
    StandardParameters sets = StandardParameters::FromFolder(Files::Join(o.dataDir, "parameters"));
    parameters = sets.ForDifficulty(difficulty);
    setName = EnumName(difficulty);
  }

  // The parameter set chooses the board, so this check has to wait until the set is loaded.
  if (!catalogue.HasBoard(parameters.mapType)) {
    err << "pilferwatch-sim: no board data for " << parameters.mapType << " in " << o.dataDir << "\n";
    return 1;
  }
  auto board = GameBoard::FromText(catalogue.BoardData(parameters.mapType));
  if (!board) return 1;

  std::vector<std::vector<int>> escapePaths;
  // Other modes hand an empty list to SimulateGame and do not need the file.
  if (IsCoopMode(o.mode)) {
    auto text = Files::ReadAllText(Files::Join(o.dataDir, "escape_paths.json"));
    auto pathSpec = text ? Json::FromText<CoopPathSpec>(*text) : std::nullopt;
    if (!pathSpec || pathSpec->paths.empty()) {
      err << "pilferwatch-sim: cannot read escape paths in " << o.dataDir << "\n";
      return 1;
    }
    for (int i = 0; i < static_cast<int>(pathSpec->paths.size()); ++i) escapePaths.push_back(pathSpec->Path(i));
  }

  Stats stats;
  for (int g = 0; g < o.games; ++g) {
    // Game g uses seed + g: --seed 5 --games 3 plays 5, 6 and 7, and the heading below names the
    // last as 5 + 3 − 1.
    GameResult result = SimulateGame(*board, parameters.mapType, parameters, o.mode, o.seed + static_cast<uint64_t>(g),
                                     o.turns, escapePaths, o.logDecisions);
    // Only the sums are kept, so memory does not grow with the number of games.
    if (o.stats) stats.Add(*board, result.thief);
    else out << ToJsonLine(result) << "\n";
  }
  if (o.stats) {
    std::string heading = Engine::Format("difficulty {0} ({1}), mode {2}, board {3}, seeds {4} to {5}, {6} turns per game",
                                         setName, parameters.name, EnumName(o.mode), parameters.mapType, o.seed,
                                         o.seed + static_cast<uint64_t>(o.games) - 1, o.turns);
    PrintStats(stats, heading, out);
  }
  return 0;
}

}  // namespace Quorvane::Pilferwatch::Sim
