/*
 * Runs the simulator binary as a child process and judges it by its exit code and printed text.
 * Sim captures the output, Lines splits it into games, and CheckGame parses one game, rebuilds its
 * thief and board, passes them to CheckThief and recomputes the clues with PilferwatchModel. The
 * tests also cover seeding, the statistics table, board output and argument errors.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "engine/base/Files.h"
#include "pilferwatch/model/GameParameters.h"
#include "pilferwatch/model/PilferwatchModel.h"
#include "../ThiefInvariants.h"

using namespace Quorvane::Pilferwatch;
using namespace Quorvane::Pilferwatch::Testing;
using Quorvane::Engine::Files;
namespace Json = Quorvane::Engine::Json;

namespace {

const std::string kData = QV_SOURCE_DIR "/assets/pilferwatch/data";

struct Output {
  // Stays -1 when the pipe cannot be opened or the process did not exit normally, so neither case
  // can pass for a real exit code.
  int exitCode = -1;
  std::string out;
};

// Runs the simulator binary with the arguments; stderr is dropped unless asked for.
Output Sim(const std::string& arguments, bool withErrors = false) {
  // The shell splits the arguments at spaces, so one string can carry several options. Dropping
  // stderr keeps log text out of the JSON lines.
  std::string command = std::string(QV_SIM_BINARY) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  Output result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  // Called only after reading to the end of the output: pclose waits for the child, which could
  // otherwise block on a full pipe.
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Empty lines are dropped, so the size of the result is the number of games printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

GameBoard LoadBoard(const std::string& type) {
  auto board = GameBoard::FromText(Files::ReadAllText(kData + "/boards/" + type + ".json").value_or(""));
  // A fatal ASSERT needs a void function, so a board that fails to load is reported here and the
  // caller goes on with an empty one.
  EXPECT_TRUE(board) << type;
  return board.value_or(GameBoard{});
}

// Checks one printed game: its thief obeys the invariants and every clue is the one the model
// gives for the history up to that entry.
void CheckGame(const std::string& line, const std::string& mode, const std::string& boardType, size_t turns) {
  Json::Value game;
  // A failed ASSERT leaves only this helper, not the calling test, so the remaining games are
  // still checked.
  ASSERT_TRUE(Json::Parse(line, game)) << line.substr(0, 200);
  ASSERT_TRUE(game.is_object());
  std::vector<std::string> keys;
  for (auto it = game.begin(); it != game.end(); ++it) keys.push_back(it.key());
  bool coop = mode == "COOPERATIVE" || mode == "SOLO";
  std::vector<std::string> expectedKeys{"seed", "mode", "board"};
  if (coop) expectedKeys.push_back("coopPath");
  expectedKeys.insert(expectedKeys.end(), {"thief", "clues"});
  // The expected names are not in alphabetical order, so this also pins the order in which the
  // keys come out.
  EXPECT_EQ(keys, expectedKeys);
  EXPECT_EQ(game["mode"], mode);
  EXPECT_EQ(game["board"], boardType);
  Thief thief;
  ASSERT_TRUE(Json::FromValue(game["thief"], thief));
  EXPECT_EQ(Json::ToValue(thief), game["thief"]) << "the thief is printed exactly as it is saved";
  // CheckThief would silently fall back to default settings, so their absence has to fail here.
  ASSERT_TRUE(thief.settings);
  std::vector<int> coopPath;
  if (coop) {
    ASSERT_TRUE(Json::FromValue(game["coopPath"], coopPath));
  }
  GameBoard board = LoadBoard(boardType);
  auto faults = CheckThief(board, thief, *ParseGameMode(mode), coopPath);
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
  if (coop) {
    // The start is an entry too, hence the extra one: 10 turns give 11 entries, or fewer when the
    // escape path is shorter than that.
    EXPECT_EQ(thief.History.size(), std::min(coopPath.size(), turns + 1));
  } else {
    EXPECT_EQ(thief.History.size(), turns + 1);
  }

  std::vector<std::vector<std::string>> clues;
  ASSERT_TRUE(Json::FromValue(game["clues"], clues));
  ASSERT_EQ(clues.size(), thief.History.size());
  EXPECT_EQ(clues[0], std::vector<std::string>{"CRIME"});
  for (size_t i = 0; i < clues.size(); ++i) {
    Thief prefix = thief;
    // Rebuilds the thief as it was after entry i. For i = 2 the history keeps entries 0 to 2, the
    // current tile becomes entry 2, and crimes and rides with an index above 2 go. A later index
    // left in place would point past the shortened history.
    prefix.History.resize(i + 1);
    prefix.CurrentTile = prefix.History.back();
    std::erase_if(prefix.CrimeTurns, [&](int c) { return c > static_cast<int>(i); });
    std::erase_if(prefix.SubwayTurns, [&](int c) { return c > static_cast<int>(i); });
    PilferwatchModel model(board, prefix);
    std::vector<std::string> expected;
    model.LastMoveSoundCategories(expected);
    ASSERT_EQ(clues[i], expected) << "clue " << i;
  }
}

}  // namespace

// Some cases leave out the mode or the difficulty on purpose of the expectation beside them:
// without --mode the games must be STANDARD, and without --difficulty they must use
// GAMEBOARD_STANDARD.
TEST(SimulatorCli, GamesAsJsonLinesObeyTheInvariants) {
  struct Case {
    const char* args;
    const char* mode;
    const char* board;
    size_t turns;
  } cases[] = {
      {"--difficulty ADVANCED --seed 7 --games 3 --turns 400", "STANDARD", "GAMEBOARD_STANDARD", 400},
      {"--difficulty INTERMEDIATE --mode RETRO --seed 8 --games 2 --turns 300", "RETRO", "GAMEBOARD_STANDARD", 300},
      {"--difficulty CLASSIC --mode ONEVSMANY --seed 9 --games 2 --turns 300", "ONEVSMANY", "GAMEBOARD_CLASSIC", 300},
      {"--mode COOPERATIVE --seed 10 --games 4 --turns 60", "COOPERATIVE", "GAMEBOARD_STANDARD", 60},
      {"--mode SOLO --seed 11 --games 2 --turns 10", "SOLO", "GAMEBOARD_STANDARD", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    Output run = Sim(c.args);
    ASSERT_EQ(run.exitCode, 0);
    auto lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    for (size_t g = 0; g < lines.size(); ++g) CheckGame(lines[g], c.mode, c.board, c.turns);
  }
}

TEST(SimulatorCli, SeedsNumberTheGamesAndRepeatExactly) {
  Output first = Sim("--seed 40 --games 3 --turns 50");
  Output again = Sim("--seed 40 --games 3 --turns 50");
  Output alone = Sim("--seed 41 --games 1 --turns 50");
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.out, again.out);
  auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t g = 0; g < 3; ++g) {
    Json::Value game;
    ASSERT_TRUE(Json::Parse(lines[g], game));
    // Game g carries the first seed plus g, so the three lines show 40, 41 and 42.
    EXPECT_EQ(game["seed"], 40 + g);
  }
  // The second game of the run must equal a run started at seed 41, which fails if random state
  // leaks from one game into the next. Lines strips the line end, so it is added back.
  EXPECT_EQ(lines[1] + "\n", alone.out) << "a game depends only on its own seed";
  EXPECT_NE(lines[0], lines[1]);
}

TEST(SimulatorCli, ParameterFileAndStatsTable) {
  std::string file = kData + "/parameters/intermediate.json";
  Output stats = Sim("--params " + file + " --seed 3 --games 5 --turns 200 --stats");
  ASSERT_EQ(stats.exitCode, 0);
  for (const char* label : {"stays per 100 turns", "crimes per 100 turns", "subway rides per 100 turns",
                            "building changes per game", "mean turns per building visit",
                            "share of turns on the street"}) {
    EXPECT_NE(stats.out.find(label), std::string::npos) << label;
  }
  // 5 games of 200 turns each make 1000.
  EXPECT_NE(stats.out.find("turns 1000"), std::string::npos) << stats.out;
  EXPECT_EQ(stats.out.find("{\"seed\""), std::string::npos) << "no JSON lines with --stats";
  Output lines = Sim("--params " + file + " --seed 3 --games 1 --turns 20");
  Json::Value game;
  ASSERT_TRUE(Json::Parse(Lines(lines.out).at(0), game));
  auto parameters = Json::FromText<GameParameters>(Files::ReadAllText(file).value_or(""));
  ASSERT_TRUE(parameters);
  ThiefSettings printed;
  ASSERT_TRUE(Json::FromValue(game["thief"]["settings"], printed));
  // Copied over so that the comparison of the whole struct below does not hang on that draw.
  printed.useMaleVoice = parameters->thief.useMaleVoice;  // drawn anew for every thief
  EXPECT_EQ(printed, parameters->thief);
}

TEST(SimulatorCli, PrintsBoardData) {
  for (const char* type : {"GAMEBOARD_STANDARD", "GAMEBOARD_CLASSIC"}) {
    Output run = Sim(std::string("--board ") + type);
    EXPECT_EQ(run.exitCode, 0);
    // The output must match the data file byte for byte. The "?" keeps an unreadable file from
    // matching a run that printed nothing.
    EXPECT_EQ(run.out, Files::ReadAllText(kData + "/boards/" + type + ".json").value_or("?")) << type;
  }
}

TEST(SimulatorCli, BadArgumentsPrintUsageAndExitTwo) {
  const char* bad[] = {"--turns",          "--turns -3",         "--turns many",         "--games 0",
                       "--mode FOO",       "--difficulty CUSTOM", "--difficulty hard",     "--bogus",
                       "--seed -1",        "--board GAMEBOARD_MOON", "--difficulty ADVANCED --params x.json", "extra"};
  for (const char* args : bad) {
    // Both streams are captured, so the usage text is found whichever one it is written to.
    Output run = Sim(args, true);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.out.find("usage: pilferwatch-sim"), std::string::npos) << args;
  }
  Output missing = Sim("--params /nonexistent/params.json", true);
  // Well-formed arguments that name a missing file give 1, which keeps this failure apart from the
  // 2 of a usage error.
  EXPECT_EQ(missing.exitCode, 1);
}
