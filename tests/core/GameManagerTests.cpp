/*
 * Exercises the save life cycle of the GameManager template through a small derived manager and
 * state record. NewGame or a successful LoadGame puts a game in progress. While it is, pause,
 * resume and quit events sent through the Application write the state to a JSON file, and
 * FinishGame ends the game and deletes that file. The tests compare the state in memory with the
 * file on disk, and check that a failed load leaves the state as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Uuid.h"
#include "engine/core/Application.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;

struct TrialState {
  int Score = 0;
  // A default that is not empty lets a test recognise a state that was constructed but never
  // filled.
  std::string Leader = "nobody";
  std::vector<int> Moves;
  // The order given here is the order of the keys in the save, and one test compares that text
  // exactly, so reordering the fields breaks it.
  QV_FIELDS(Score, Leader, Moves)
};

// Counts writes through the virtual slot, so the base's own calls are seen too.
class TrialManager final : public GameManager<TrialState> {
 public:
  explicit TrialManager(::Quorvane::GameInfo info) : GameManager(std::move(info)) {}
  void SaveGame() override {
    ++Saves;
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end.
    GameManager::SaveGame();
  }
  int Saves = 0;
};

GameInfo TrialInfo() {
  GameInfo info;
  info.SceneName = "Trial";
  info.AssetBundleName = "trial";
  // Must stay the same as the name in the fixture's SavePath(), which the tests use to find the
  // file independently of the manager.
  info.SaveFile = "trial-save.json";
  return info;
}

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dataDir = (std::filesystem::temp_directory_path() / ("qv-gm-" + Uuid::NewText())).string();
    std::filesystem::create_directories(_dataDir);
    Paths::SetDataFolder(_dataDir);
    Log::SetConsoleEnabled(false);
    _app = std::make_unique<Application>();
  }
  void TearDown() override {
    // The Application is destroyed before the folder is removed, so nothing it still runs can
    // write there afterwards. Left to the member's destructor, that would happen only after
    // TearDown.
    _app.reset();
    Log::SetConsoleEnabled(true);
    std::filesystem::remove_all(_dataDir);
  }
  // The name lets a test hold two managers at once; both use the same save file because they share
  // TrialInfo().
  TrialManager* MakeManager(const char* name = "GameManager") {
    return Object::Create(name)->AddComponent<TrialManager>(TrialInfo());
  }
  std::string SavePath() const { return Files::Join(_dataDir, "trial-save.json"); }
  TrialState ReadSave() const {
    auto text = Files::ReadAllText(SavePath());
    // EXPECT is used because the ASSERT macros return without a value and cannot be used in this
    // function. The fallbacks let the test go on with a default state after the failure is
    // recorded.
    EXPECT_TRUE(text.has_value());
    auto state = Json::FromText<TrialState>(text.value_or(""));
    EXPECT_TRUE(state.has_value());
    return state.value_or(TrialState{});
  }

  std::string _dataDir;
  std::unique_ptr<Application> _app;
};

TEST_F(GameManagerTest, SavePathIsTheDataFolderAndTheSaveFileNameFromCreation) {
  TrialManager* manager = MakeManager();
  EXPECT_EQ(manager->SavePath(), SavePath());
  EXPECT_FALSE(manager->SaveExists());
  EXPECT_FALSE(manager->GameInProgress());
  EXPECT_EQ(manager->GameState().Leader, "nobody") << "a default state exists before any game";
}

TEST_F(GameManagerTest, SavedStateReadsBackIntoAnotherManager) {
  TrialManager* writer = MakeManager();
  writer->NewGame();
  writer->GameState().Score = 42;
  writer->GameState().Leader = "Ada";
  writer->GameState().Moves = {101, 102, 505};
  writer->SaveGame();

  // The reader has a state of its own, so equal values can only have travelled through the file.
  TrialManager* reader = MakeManager("Other");
  ASSERT_TRUE(reader->SaveExists());
  ASSERT_TRUE(reader->LoadGame());
  EXPECT_TRUE(reader->GameInProgress());
  EXPECT_EQ(reader->GameState().Score, 42);
  EXPECT_EQ(reader->GameState().Leader, "Ada");
  EXPECT_EQ(reader->GameState().Moves, (std::vector<int>{101, 102, 505}));
  // The file is the record's JSON in field order.
  EXPECT_EQ(*Files::ReadAllText(SavePath()), R"({"Score":42,"Leader":"Ada","Moves":[101,102,505]})");
}

TEST_F(GameManagerTest, NewGameDeletesTheOldSaveAndWritesTheFreshStateAtOnce) {
  {
    TrialState old;
    old.Score = 9;
    old.Moves = {1, 2, 3};
    ASSERT_TRUE(Files::WriteAllText(SavePath(), Json::ToText(old)));
  }
  TrialManager* manager = MakeManager();
  // The file holds 9 and memory holds 77, so a score of 0 afterwards proves that neither source
  // leaked into the new game.
  manager->GameState().Score = 77;  // left over in memory from before
  manager->NewGame();
  EXPECT_EQ(manager->Saves, 1) << "the fresh state is written through the overridable save";
  EXPECT_TRUE(manager->GameInProgress());
  EXPECT_EQ(manager->GameState().Score, 0);
  const TrialState saved = ReadSave();
  EXPECT_EQ(saved.Score, 0);
  EXPECT_TRUE(saved.Moves.empty());
}

TEST_F(GameManagerTest, PauseAndResumeDuringAGameEachSave) {
  TrialManager* manager = MakeManager();
  manager->NewGame();
  // NewGame saves by itself, so the later counts are measured from here rather than from zero.
  const int afterStart = manager->Saves;
  manager->GameState().Score = 5;
  _app->SendPause(true);
  EXPECT_EQ(manager->Saves, afterStart + 1);
  EXPECT_EQ(ReadSave().Score, 5);
  // Changing the score between the events shows that resume writes the current state, 6, and not
  // the 5 saved on pause.
  manager->GameState().Score = 6;
  _app->SendPause(false);
  EXPECT_EQ(manager->Saves, afterStart + 2);
  EXPECT_EQ(ReadSave().Score, 6);
}

TEST_F(GameManagerTest, QuittingDuringAGameSaves) {
  TrialManager* manager = MakeManager();
  manager->NewGame();
  manager->GameState().Leader = "Grace";
  // No pause comes first, so the name can reach the file only through the save made on quitting.
  _app->SendQuit();
  EXPECT_EQ(ReadSave().Leader, "Grace");
}

TEST_F(GameManagerTest, FinishGameDeletesTheSaveAndLaterPausesWriteNothing) {
  TrialManager* manager = MakeManager();
  manager->NewGame();
  ASSERT_TRUE(manager->SaveExists());
  manager->FinishGame();
  EXPECT_FALSE(manager->GameInProgress());
  EXPECT_FALSE(manager->SaveExists());
  // Taken after FinishGame, so the comparison covers just the events that follow, whatever number
  // of saves came before.
  const int saves = manager->Saves;
  _app->SendPause(true);
  _app->SendPause(false);
  _app->SendQuit();
  EXPECT_EQ(manager->Saves, saves);
  EXPECT_FALSE(Files::Exists(SavePath()));
  manager->FinishGame();  // deleting a missing save is no error
  EXPECT_FALSE(manager->SaveExists());
}

TEST_F(GameManagerTest, NoGameInProgressNothingIsSavedOnPause) {
  TrialManager* manager = MakeManager();
  _app->SendPause(true);
  EXPECT_EQ(manager->Saves, 0);
  EXPECT_FALSE(manager->SaveExists());
}

TEST_F(GameManagerTest, LoadWithoutASaveFailsAndKeepsTheState) {
  TrialManager* manager = MakeManager();
  // Set without starting a game, to show that a failed load does not reset the state to its
  // defaults.
  manager->GameState().Score = 3;
  CaptureLogSink log;
  EXPECT_FALSE(manager->LoadGame());
  EXPECT_FALSE(manager->GameInProgress());
  EXPECT_EQ(manager->GameState().Score, 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GameManagerTest, DamagedSaveIsReportedAndMovedAsideAndNothingElseIsTouched) {
  // Cut off mid-write, not JSON at all, and JSON of the wrong shape.
  for (const std::string& damaged : {std::string(R"({"Score":42,"Lead)"), std::string("\x01\x02garbage"),
                                    std::string("[1,2,3]")}) {
    SCOPED_TRACE(damaged);
    ASSERT_TRUE(Files::WriteAllText(SavePath(), damaged));
    // An unrelated file in the same folder, to catch a cleanup that removes more than the one
    // damaged save.
    const std::string bystander = Files::Join(_dataDir, "other-save.json");
    ASSERT_TRUE(Files::WriteAllText(bystander, "{}"));

    TrialManager* manager = MakeManager();
    manager->GameState().Score = 8;
    CaptureLogSink log;
    EXPECT_FALSE(manager->LoadGame());
    EXPECT_FALSE(manager->GameInProgress());
    EXPECT_EQ(manager->GameState().Score, 8) << "no half-read state";
    EXPECT_TRUE(log.Contains(LogLevel::Error, SavePath()));
    EXPECT_FALSE(manager->SaveExists()) << "the start page offers a new game, not the broken one";
    // The damaged bytes are kept unchanged under the new name. From the second round on, a
    // .corrupt file from the round before already exists, so moving the save aside must replace
    // it.
    EXPECT_EQ(Files::ReadAllText(SavePath() + ".corrupt").value_or(""), damaged);
    EXPECT_TRUE(Files::Exists(bystander));

    // A failed load must not block play: a new game can start on the same manager and writes a
    // readable save.
    manager->NewGame();
    EXPECT_EQ(ReadSave().Score, 0);
    // Removes this round's manager before the next one is made. The save written by NewGame stays,
    // and the next round overwrites it with its own damaged text.
    Object::DestroyImmediate(&manager->GetObject());
  }
}

}  // namespace
}  // namespace Quorvane::Testing
