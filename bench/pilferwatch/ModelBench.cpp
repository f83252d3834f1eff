// Costs of the thief-chase model on the shipped standard board: one move per named difficulty,
// reading a board text, and whole simulated games.
#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "pilferwatch/model/StandardParameters.h"
#include "tools/pilferwatch-sim/Simulator.h"

using namespace Quorvane::Pilferwatch;
using Quorvane::Engine::Files;
using Quorvane::Engine::Log;
using Quorvane::Engine::LogLevel;
using Quorvane::Engine::Random;

namespace {

const std::string kData = QV_SOURCE_DIR "/assets/pilferwatch/data";

std::string BoardText(const std::string& type) {
  return Files::ReadAllText(kData + "/boards/" + type + ".json").value_or("");
}

GameParameters Set(int difficulty) {
  return StandardParameters::FromFolder(kData + "/parameters").ForDifficulty(static_cast<GameDifficulty>(difficulty));
}

// One MoveThief on the standard board with a named set's thief. The history is restarted every
// 500 moves so that its length stays that of a real game.
void BM_MoveThief(benchmark::State& state) {
  Log::SetConsoleMinimumLevel(LogLevel::Error);
  GameParameters parameters = Set(static_cast<int>(state.range(0)));
  auto board = GameBoard::FromText(BoardText("GAMEBOARD_STANDARD"));
  if (!board) {
    state.SkipWithError("no standard board");
    return;
  }
  Random::Seed(1234);
  Thief thief;
  PilferwatchModel model(*board, thief, GameMode::STANDARD);
  model.PlaceNewThief(parameters.thief);
  int moves = 0;
  for (auto _ : state) {
    if (++moves == 500) {
      state.PauseTiming();
      model.PlaceNewThief(parameters.thief);
      moves = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(model.MoveThief());
  }
  state.SetLabel(parameters.name);
}
BENCHMARK(BM_MoveThief)->DenseRange(0, 3)->ArgName("difficulty");

void BM_ReadBoard(benchmark::State& state) {
  Log::SetConsoleMinimumLevel(LogLevel::Error);
  std::string text = BoardText(state.range(0) == 0 ? "GAMEBOARD_STANDARD" : "GAMEBOARD_CLASSIC");
  for (auto _ : state) {
    auto board = GameBoard::FromText(text);
    benchmark::DoNotOptimize(board->GetTile(500));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadBoard)->Arg(0)->Arg(1)->ArgName("classic")->Unit(benchmark::kMicrosecond);

// 10,000 turns end to end as the simulator plays them: placement, moves and the clue of every move.
void BM_SimulateTenThousandTurns(benchmark::State& state) {
  Log::SetConsoleMinimumLevel(LogLevel::Error);
  GameParameters parameters = Set(static_cast<int>(state.range(0)));
  auto board = GameBoard::FromText(BoardText(parameters.mapType));
  if (!board) {
    state.SkipWithError("no board");
    return;
  }
  uint64_t seed = 1;
  for (auto _ : state) {
    for (int game = 0; game < 20; ++game) {
      auto result = Sim::SimulateGame(*board, parameters.mapType, parameters, GameMode::STANDARD, seed++, 500, {});
      benchmark::DoNotOptimize(result.clues.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  state.SetLabel(parameters.name);
}
BENCHMARK(BM_SimulateTenThousandTurns)->DenseRange(0, 3)->ArgName("difficulty")->Unit(benchmark::kMillisecond);

}  // namespace
