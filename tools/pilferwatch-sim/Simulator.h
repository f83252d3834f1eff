#pragma once
// Plays thief-chase games with the real movement engine, for designers tuning difficulties and
// for checking the model from outside.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pilferwatch/model/GameBoard.h"
#include "pilferwatch/model/GameParameters.h"
#include "pilferwatch/model/Thief.h"

namespace Quorvane::Pilferwatch::Sim {

struct GameResult {
  uint64_t seed = 0;
  GameMode mode = GameMode::STANDARD;
  std::string board;
  std::vector<int> coopPath;
  Thief thief;
  std::vector<std::vector<std::string>> clues;  // clue categories after each history entry
};

// One game: seeds the generator, places a thief as a new game does (a one-vs-many thief on a
// random crime space, as its player might), then moves it the given number of turns.
GameResult SimulateGame(const GameBoard& board, const std::string& boardName, const GameParameters& parameters,
                        GameMode mode, uint64_t seed, int turns, const std::vector<std::vector<int>>& escapePaths,
                        bool logDecisions = false);

// One game as a single JSON line.
std::string ToJsonLine(const GameResult& result);

// Behaviour figures over a set of games.
struct Stats {
  int games = 0;
  long turns = 0;
  long stays = 0;
  long crimes = 0;
  long rides = 0;
  long buildingChanges = 0;
  long buildingVisits = 0;
  long turnsInBuildingVisits = 0;
  long streetTurns = 0;
  void Add(const GameBoard& board, const Thief& thief);
};
void PrintStats(const Stats& stats, const std::string& heading, std::ostream& out);

// The command line; returns the exit code (2 for bad arguments, 1 for unreadable data).
int RunSimulator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Quorvane::Pilferwatch::Sim
