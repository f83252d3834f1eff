/*
 * Plays thieves for thousands of moves on the shipped boards and parameter sets, once for each
 * pairing of named difficulty and game mode. Each thief is placed by PilferwatchModel, moved by
 * repeated MoveThief calls with cheap checks after every move, and finally handed to CheckThief
 * with its whole history. The random seed comes from the pairing, so a failure can be repeated.
 * The log must stay free of warnings and errors throughout.
 */
#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pilferwatch/model/CoopPathSpec.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "pilferwatch/model/StandardParameters.h"
#include "ThiefInvariants.h"

using namespace Quorvane::Pilferwatch;
using namespace Quorvane::Pilferwatch::Testing;
using Quorvane::Engine::CaptureLogSink;
using Quorvane::Engine::Files;
using Quorvane::Engine::LogLevel;
using Quorvane::Engine::Random;
namespace Json = Quorvane::Engine::Json;

namespace {

const std::string kData = QV_SOURCE_DIR "/assets/pilferwatch/data";

struct RunCase {
  GameDifficulty difficulty;
  GameMode mode;
};

// GoogleTest needs unique names made of letters, digits and underscores; these come out like
// "ADVANCED_SOLO".
std::string Name(const ::testing::TestParamInfo<RunCase>& info) {
  return std::string(EnumName(info.param.difficulty)) + "_" + EnumName(info.param.mode);
}

}  // namespace

class LongRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LongRun, ThousandsOfTurnsKeepTheInvariants) {
  const RunCase run = GetParam();
  StandardParameters sets = StandardParameters::FromFolder(kData + "/parameters");
  GameParameters parameters = sets.ForDifficulty(run.difficulty);
  auto boardText = Files::ReadAllText(kData + "/boards/" + parameters.mapType + ".json");
  ASSERT_TRUE(boardText) << parameters.mapType;
  auto board = GameBoard::FromText(*boardText);
  ASSERT_TRUE(board);
  std::vector<std::vector<int>> paths;
  // The paths are read for all modes, though only the cooperative ones walk them.
  if (auto pathSpec = Json::FromText<CoopPathSpec>(Files::ReadAllText(kData + "/escape_paths.json").value_or(""))) {
    for (int i = 0; i < static_cast<int>(pathSpec->paths.size()); ++i) paths.push_back(pathSpec->Path(i));
  }
  const bool coop = IsCoopMode(run.mode);
  // The escape paths are drawn for the standard board only.
  if (coop && parameters.mapType != "GAMEBOARD_STANDARD") GTEST_SKIP() << "no escape paths on this board";

  CaptureLogSink log;
  // Ten times the difficulty plus the mode gives each pairing its own seed while mode numbers stay
  // below 10: ADVANCED with COOPERATIVE, both 2, adds 22.
  Random::Seed(20261223u + static_cast<uint64_t>(run.difficulty) * 10 + static_cast<uint64_t>(run.mode));
  const int thieves = coop ? 40 : 3;
  // 60 turns outlast the longest escape path, which ContentTests limits to 40 spaces, so each
  // cooperative thief reaches its end. The other modes have no end and get long runs instead.
  const int turns = coop ? 60 : 3000;
  int moves = 0;
  for (int t = 0; t < thieves; ++t) {
    Thief thief;
    PilferwatchModel model(*board, thief, run.mode);
    model.PlaceNewThief(parameters.thief, paths);
    // In this mode PlaceNewThief leaves the thief off the board, so the test makes the player's
    // choice. The upper bound passed to Range is the size, which must be exclusive for the index
    // to be valid.
    if (run.mode == GameMode::ONEVSMANY) {
      const auto& crimes = board->CrimeLocationList();
      model.MoveTo(crimes[static_cast<size_t>(Random::Range(0, static_cast<int>(crimes.size())))]);
    }
    ASSERT_EQ(thief.History.size(), 1u);
    ASSERT_EQ(thief.CrimeTurns, std::vector<int>{0}) << "a new thief starts with a crime";
    // A player's first placement cannot pick an alternative building yet: the space being left
    // is not on the board. The next move does.
    if (run.mode != GameMode::ONEVSMANY) {
      ASSERT_GE(thief.AltBuilding, 1);
      ASSERT_LE(thief.AltBuilding, 4);
    }
    for (int i = 0; i < turns; ++i) {
      size_t before = thief.History.size();
      int result = model.MoveThief();
      ASSERT_EQ(result, thief.CurrentTile);
      // On a finished path the history stops growing. The loss is already reported after the move
      // that reaches the last space, so the length before the move matters as well: on a path of
      // 30, going from 29 to 30 still adds an entry, and at 30 it stays 30.
      size_t expected = coop && model.IsCoopModeLost() && before == model.CoopPath().size() ? before : before + 1;
      ASSERT_EQ(thief.History.size(), expected);
      ++moves;
    }
    EXPECT_GE(thief.AltBuilding, 1);
    EXPECT_LE(thief.AltBuilding, 4);
    EXPECT_NE(thief.AltBuilding, thief.CorrectBuilding);
    // Returns one text per broken rule, joined below so that a failure shows them together.
    auto faults = CheckThief(*board, thief, run.mode, model.CoopPath());
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    ASSERT_TRUE(faults.empty()) << all;
    if (coop) {
      EXPECT_TRUE(model.IsCoopModeLost());
    }
  }
  // Guards against a run that passes because it did nothing: 40 times 60 is 2400 moves and 3 times
  // 3000 is 9000.
  EXPECT_GT(moves, 1000);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Four difficulties with five modes give twenty runs, some of which skip themselves.
INSTANTIATE_TEST_SUITE_P(
    NamedSets, LongRun,
    ::testing::ValuesIn([] {
      std::vector<RunCase> runs;
      for (auto d : {GameDifficulty::CLASSIC, GameDifficulty::STANDARD, GameDifficulty::INTERMEDIATE,
                     GameDifficulty::ADVANCED}) {
        for (auto m :
             {GameMode::STANDARD, GameMode::ONEVSMANY, GameMode::COOPERATIVE, GameMode::SOLO, GameMode::RETRO}) {
          runs.push_back({d, m});
        }
      }
      return runs;
    }()),
    Name);
