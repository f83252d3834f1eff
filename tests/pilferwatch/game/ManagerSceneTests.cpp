// The thief-chase game manager in its real scene: the "Core" services beside it, the shipped
// assets, the headless backend's manual clock and a temp data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "core/SceneWrangler.h"
#include "corescene/CoreScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "pilferwatch/game/PilferwatchGameManager.h"
#include "pilferwatch/game/PilferwatchScene.h"
#include "pilferwatch/model/CoopPathSpec.h"
#include "pilferwatch/model/CustomDifficultyManager.h"

namespace Quorvane::Pilferwatch {
namespace {

using namespace Engine;

// Built by joining two string literals, so QV_SOURCE_DIR has to be a literal itself. Reading from
// the source tree spares the tests a packed copy of the assets.
const std::string kSourceAssets = QV_SOURCE_DIR "/assets/pilferwatch";

// Keeps the order of the file, so an index from the game state fits this list. A failed parse
// gives an empty list and records nothing, so callers compare with its size before they index it.
std::vector<std::vector<int>> ShippedPaths() {
  auto text = Files::ReadAllText(kSourceAssets + "/data/escape_paths.json");
  auto pathSpec = Json::FromText<CoopPathSpec>(text.value_or(""));
  std::vector<std::vector<int>> paths;
  if (pathSpec)
    for (const auto& p : pathSpec->paths) paths.push_back(CoopPathSpec::ParsePath(p));
  return paths;
}

// Each test gets its own temp folder, reset singletons and an application with the Core scene
// loaded. The game scene is left to OpenScene, so a test can first write a save, store a setting
// or change the assets folder.
class ManagerSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    // A new unique name per test keeps its saves and settings apart from those of other tests,
    // even when several processes run at once.
    _root = (std::filesystem::temp_directory_path() / ("qv-pwmanager-" + Uuid::NewText())).string();
    std::filesystem::create_directories(_root + "/data");
    std::filesystem::create_directories(_root + "/StreamingAssets/AssetBundles");
    // The folders are redirected before the singletons are reset, so whatever is created
    // afterwards finds the temp folder in place.
    Paths::SetDataFolder(_root + "/data");
    Paths::SetStreamingAssetsFolder(_root + "/StreamingAssets");
    Localization::SetCommonTablesFolder(QV_SOURCE_DIR "/assets/core/strings");
    SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    // Pins the language, so that texts such as Advanced can be compared whatever the machine's own
    // locale is.
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Localization::ResetForTesting();
    AudioManager::ResetForTesting();
    // The virtual backend needs no sound device and records its events, which StartedClips reads.
    _audio.Initialize(AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
    CustomDifficultyManager::DestroyInstance();
    // Points the scene at the plain files. The two tests on content bundles clear this again
    // before they open the scene.
    SetPilferwatchAssetsFolder(kSourceAssets);
    Random::Seed(20261223);

    // The three times add up to 0.3 seconds, about 18 frames at 60 a second, far below the 600
    // frames the transition loops allow.
    Core::SceneWranglerSettings settings;
    settings.InterstitialFadeInTime = 0.1f;
    settings.InterstitialFadeOutTime = 0.1f;
    settings.MinInterstitialHoldTime = 0.1f;
    Core::SetCoreSceneSettings(settings);
    Core::RegisterCoreScene();
    SceneManager::Register("Hub", [](Scene& scene) { Object::Create("HubRoot", scene); });
    RegisterPilferwatchScene();

    _backend = std::make_unique<HeadlessBackend>();
    _app = std::make_unique<Application>(_backend.get());
    // The audio system is stepped from here. Without this handler its clock would not move with
    // the frames, and the second clip of a list would not get its turn.
    _app->AddPhaseHandler(FramePhase::Audio, [this] { _audio.Update(_app->UnscaledDeltaTime()); });
    // Core comes first because the game scene uses its services, among them the localization and
    // the scene wrangler.
    _app->Scenes().LoadScene(Core::CoreSceneName);
  }

  void TearDown() override {
    // The application goes first, while the backend it points to and the services its scenes use
    // still exist.
    _app.reset();
    _backend.reset();
    CustomDifficultyManager::DestroyInstance();
    SetPilferwatchAssetsFolder({});
    AudioManager::ResetForTesting();
    // The manager was given the address of a member of this fixture, so it must let go before the
    // fixture is destroyed.
    AudioManager::SetAudioSystem(nullptr);
    Localization::ResetForTesting();
    Localization::SetCommonTablesFolder({});
    AppSettings::SetPreferredLocalesProvider(nullptr);
    AppSettings::ResetForTesting();
    SettingsStore::ResetInstance();
    Core::SetCoreSceneSettings({});
    // This form of remove_all reports through the error code and does not throw, so a file that
    // cannot be deleted does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
    Log::SetConsoleEnabled(true);
  }

  // Loads the scene (again) and returns its live manager.
  PilferwatchGameManager& OpenScene() {
    Scene* scene = _app->Scenes().LoadScene(PilferwatchSceneName);
    EXPECT_NE(scene, nullptr);
    // One frame lets the new scene take its first step before the test uses it. The reference
    // returned below is good until the scene is closed or loaded again.
    _app->RunFrame();
    PilferwatchGameManager* manager = PilferwatchGameManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  void CloseScene() {
    _app->Scenes().UnloadSceneAsync(PilferwatchSceneName);
    // Unloading finishes during later frames. The loop gives it up to five and stops as soon as
    // the scene is gone.
    for (int i = 0; i < 5 && _app->Scenes().IsLoaded(PilferwatchSceneName); ++i) _app->RunFrame();
    ASSERT_FALSE(_app->Scenes().IsLoaded(PilferwatchSceneName));
  }
  std::string SavePath() const { return _root + "/data/" + PilferwatchGameManager::DefaultSaveFile; }
  // Reads the file itself instead of asking the manager, so the checks see what was really
  // written. Gives no value when the file is missing or cannot be parsed.
  std::optional<PilferwatchGameState> Saved() const {
    auto text = Files::ReadAllText(SavePath());
    if (!text) return std::nullopt;
    return Json::FromText<PilferwatchGameState>(*text);
  }
  // Names come in the order in which the clips started, which the check on sound lists depends on.
  std::vector<std::string> StartedClips() {
    std::vector<std::string> names;
    for (const auto& e : _audio.Virtual()->Events())
      if (e.Kind == AudioEventKind::Start) names.push_back(e.Clip);
    return names;
  }
  // Null when the scene, the object or its text component is missing, so callers assert on the
  // result before they use it.
  Text* PlaceholderText(const std::string& path) const {
    Scene* scene = _app->Scenes().GetScene(PilferwatchSceneName);
    Object* object = scene ? scene->Find(path) : nullptr;
    return object ? object->GetComponent<Text>() : nullptr;
  }

  std::string _root;
  AudioSystem _audio;
  // The application holds a plain pointer to the backend, so the backend is declared first and
  // outlives it even without TearDown.
  std::unique_ptr<HeadlessBackend> _backend;
  std::unique_ptr<Application> _app;
};

TEST_F(ManagerSceneTest, SceneInstallsItsStringsAndPlaysCluesOfItsSoundSet) {
  PilferwatchGameManager& manager = OpenScene();
  Localization* service = Localization::Instance();
  ASSERT_NE(service, nullptr);
  ASSERT_NE(service->SceneContext(), nullptr);
  EXPECT_EQ(service->SceneContext()->Name(), PilferwatchSceneName);
  // A key only the thief-chase tables have, and a common one beside it.
  EXPECT_EQ(service->Lookup("DIFFICULTY_ADVANCED"), "Advanced");
  EXPECT_EQ(service->Lookup("LABEL_BUTTON_HUB"), "All games");

  ASSERT_NE(manager.SoundLibrary(), nullptr);
  EXPECT_EQ(manager.SoundLibrary()->ActiveCagtegory(), std::optional<std::string>("MODERN"));
  // Returns the length of the clip. A length of at least 0.3 shows that a real sound of the assets
  // was found.
  const float length = manager.SoundLibrary()->PlaySound("CRIME", AudioManager::VolumeCategory::Effects);
  EXPECT_GE(length, 0.3f);
  // The start event is recorded while frames run, so a few must pass before the list is read.
  _app->RunFrames(3);
  const auto first = StartedClips();
  EXPECT_EQ(std::count(first.begin(), first.end(), "CRIME"), 1);

  // A list through the scene's own frame step: both clips start, one after the other.
  manager.SoundLibrary()->ActiveCagtegory("CLASSIC");
  // Here the result covers the whole list, both clips together, and serves below as the time to
  // wait.
  const float both = manager.SoundLibrary()->PlaySounds({"DOOR", "STREET"}, AudioManager::VolumeCategory::Effects);
  ASSERT_GT(both, 0.6f);
  // Turns seconds into frames and adds half a second of slack: a length of 1.0 gives 60 + 30 = 90
  // frames.
  _app->RunFrames(static_cast<int>(both * 60) + 30);
  const auto started = StartedClips();
  const auto door = std::find(started.begin(), started.end(), "DOOR");
  ASSERT_NE(door, started.end());
  // The search begins at DOOR, so it succeeds only if STREET started after it.
  EXPECT_NE(std::find(door, started.end(), "STREET"), started.end());
}

TEST_F(ManagerSceneTest, StandardStartSavesOneCrimeEntryAndPlacesTheAlternativeBuildingNextDoor) {
  PilferwatchGameManager& manager = OpenScene();
  EXPECT_FALSE(manager.SaveExists());
  manager.NewGame(GameMode::STANDARD, false);
  manager.StartGame(GameDifficulty::STANDARD);

  EXPECT_TRUE(manager.GameInProgress());
  ASSERT_TRUE(manager.SaveExists());
  EXPECT_EQ(manager.SavePath(), SavePath());
  auto saved = Saved();
  ASSERT_TRUE(saved);
  // Thief and board are both optional in a save and are both used below, so the test stops if
  // either is missing.
  ASSERT_TRUE(saved->_thief && saved->_board);
  const Thief& thief = *saved->_thief;
  ASSERT_EQ(thief.History.size(), 1u);
  const auto& crimes = saved->_board->CrimeLocations;
  EXPECT_NE(std::find(crimes.begin(), crimes.end(), thief.History[0]), crimes.end());
  EXPECT_EQ(thief.CrimeTurns, std::vector<int>{0});
  EXPECT_EQ(thief.CurrentTile, thief.History[0]);
  // Tile numbers hold the building in their hundreds, and the spaces beside it wrap round from 4
  // to 1, as the next two lines work out.
  EXPECT_EQ(thief.CorrectBuilding, thief.History[0] / 100);
  const int below = thief.CorrectBuilding == 1 ? 4 : thief.CorrectBuilding - 1;
  const int above = thief.CorrectBuilding == 4 ? 1 : thief.CorrectBuilding + 1;
  EXPECT_TRUE(thief.AltBuilding == below || thief.AltBuilding == above) << thief.AltBuilding;
  EXPECT_EQ(saved->Difficulty(), GameDifficulty::STANDARD);
  EXPECT_EQ(saved->GameMode, GameMode::STANDARD);
  // The manager's queries see the same game.
  EXPECT_EQ(manager.ThiefLocation(), thief.CurrentTile);
  // The placement is the one entry so far and counts as a crime, so the last crime is where the
  // thief stands now.
  EXPECT_EQ(manager.LastCrimeLocation(), thief.CurrentTile);
}

TEST_F(ManagerSceneTest, CustomStartAndNewThievesUseTheScenesSoundsAndSaveFile) {
  PilferwatchGameManager& manager = OpenScene();
  SoundLibrary* sounds = manager.SoundLibrary();
  ASSERT_NE(sounds, nullptr);
  // Starts from the set the custom game also asks for, so MODERN below can come from nothing but
  // the rule for ambient arrivals.
  sounds->ActiveCagtegory("CLASSIC");
  GameParameters custom;
  custom.name = "Old town";
  custom.mapType = "GAMEBOARD_CLASSIC";
  custom.newThiefStyle = "AMBIENT";
  custom.soundCategory = "CLASSIC";
  manager.NewGame(GameMode::RETRO, true);
  manager.StartCustomGame(custom, "old-town");

  // The classic board has no ambient arrivals, and an ambient set plays the modern sounds.
  EXPECT_EQ(sounds->ActiveCagtegory(), std::optional<std::string>("MODERN"));
  auto saved = Saved();
  ASSERT_TRUE(saved && saved->_board && saved->_thief);
  EXPECT_EQ(saved->Difficulty(), GameDifficulty::CUSTOM);
  EXPECT_EQ(saved->CustomDifficultyId(), "old-town");
  EXPECT_EQ(saved->Parameters.newThiefStyle, "BUILDING");
  EXPECT_EQ(saved->GameMode, GameMode::RETRO);
  EXPECT_TRUE(saved->useKeypad);
  EXPECT_EQ(saved->_board->Name, GameBoard::FromText(manager.BoardData("GAMEBOARD_CLASSIC"))->Name);

  // After an arrest: a fresh thief on a crime space, the rest of the game kept, nothing saved.
  for (int i = 0; i < 4; ++i) manager.MoveThief();
  // Changed in memory without a save, so the live state now differs from the file. If the reset
  // saved, the text compared below would change.
  manager.GameState().ThievesRemaining = 2;
  const std::string onDisk = Files::ReadAllText(SavePath()).value_or("");
  manager.ResetBoard();
  const PilferwatchGameState& state = manager.GameState();
  EXPECT_EQ(state.ThievesRemaining, 2);
  EXPECT_EQ(state.GameMode, GameMode::RETRO);
  EXPECT_EQ(state.Parameters.name, "Old town");
  ASSERT_EQ(state._thief->History.size(), 1u);
  const auto& crimes = state._board->CrimeLocations;
  EXPECT_NE(std::find(crimes.begin(), crimes.end(), state._thief->CurrentTile), crimes.end());
  EXPECT_EQ(Files::ReadAllText(SavePath()).value_or(""), onDisk);

  // A copy with one field changed; the thief in play must show the new value at once, without a
  // reset.
  ThiefSettings bold = state.Parameters.thief;
  bold.stayProbability = 37;
  manager.SetThiefParameters(bold);
  ASSERT_TRUE(state._thief->settings);
  EXPECT_EQ(state._thief->settings->stayProbability, 37);
}

TEST_F(ManagerSceneTest, NewGameWithoutAModeStartsNothing) {
  PilferwatchGameManager& manager = OpenScene();
  CaptureLogSink log;
  // This form takes no mode, so an error is logged and neither a running game nor a save file
  // comes of it.
  manager.NewGame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR: cannot start a new game with no mode."));
  EXPECT_FALSE(manager.GameInProgress());
  EXPECT_FALSE(manager.SaveExists());
}

TEST_F(ManagerSceneTest, SavedGameLoadsInANewSceneWithTheWholeBoardAndFreshCaches) {
  // Declared outside the block and filled by copying, because the first manager and its state are
  // gone once the scene closes.
  std::vector<int> history;
  GameBoard board;
  {
    PilferwatchGameManager& manager = OpenScene();
    manager.NewGame(GameMode::STANDARD, true);
    manager.StartGame(GameDifficulty::ADVANCED);
    // Five moves after the placement give the six entries asserted below.
    for (int i = 0; i < 5; ++i) manager.MoveThief();
    // Set after the start had saved, so it reaches the file through the explicit SaveGame that
    // follows.
    manager.GameState().TurnPlayerNumber = 2;
    manager.SaveGame();
    history = manager.GameState()._thief->History;
    board = *manager.GameState()._board;
    ASSERT_EQ(history.size(), 6u);
  }
  CloseScene();
  // The manager belongs to its scene: unloading the scene clears the instance.
  EXPECT_EQ(PilferwatchGameManager::Instance(), nullptr);

  PilferwatchGameManager& manager = OpenScene();
  // Opening the scene does not resume a game by itself. The save is there, but LoadGame has to be
  // called.
  EXPECT_FALSE(manager.GameInProgress());
  ASSERT_TRUE(manager.SaveExists());
  ASSERT_TRUE(manager.LoadGame());
  EXPECT_TRUE(manager.GameInProgress());
  const PilferwatchGameState& state = manager.GameState();
  ASSERT_TRUE(state._thief && state._board);
  EXPECT_EQ(state._thief->History, history);
  EXPECT_EQ(state.Difficulty(), GameDifficulty::ADVANCED);
  EXPECT_TRUE(state.useKeypad);
  EXPECT_EQ(state.TurnPlayerNumber, 2);
  // Every tile, connection and crime space came back, and the lookups answer from them.
  EXPECT_EQ(Json::ToText(*state._board), Json::ToText(board));
  for (const auto& tile : board.Tiles) {
    const BoardTile* loaded = state._board->GetTile(tile.TileId);
    ASSERT_NE(loaded, nullptr) << tile.TileId;
    EXPECT_EQ(loaded->ConnectedTiles, tile.ConnectedTiles);
  }
  EXPECT_EQ(state._board->CrimeLocationList(), board.CrimeLocationList());
  EXPECT_EQ(state._board->SubwayTiles(), board.SubwayTiles());
  // The current place has to match the last entry of the saved history.
  EXPECT_EQ(manager.ThiefLocation(), history.back());
  // Play goes on from the loaded thief.
  const int next = manager.MoveThief();
  const BoardTile* here = state._board->GetTile(history.back());
  ASSERT_NE(here, nullptr);
  // Six loaded entries and one new move: the history is continued, not begun again.
  EXPECT_EQ(manager.GameState()._thief->History.size(), 7u);
  EXPECT_NE(state._board->GetTile(next), nullptr);
}

TEST_F(ManagerSceneTest, CooperativeLoadResumesTheSameEscapePath) {
  const auto paths = ShippedPaths();
  ASSERT_FALSE(paths.empty());
  std::vector<int> path;
  int index = -1;
  {
    PilferwatchGameManager& manager = OpenScene();
    manager.NewGame(GameMode::COOPERATIVE, false);
    manager.StartGame(GameDifficulty::STANDARD);
    index = manager.GameState().CoopPathIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(paths.size()));
    path = manager.CoopPath();
    EXPECT_EQ(path, paths[static_cast<size_t>(index)]);
    // The highest entry read in this test is path[5], so at least six are needed.
    ASSERT_GE(path.size(), 6u);
    // The thief already stands on path[0], so the three moves go to path[1], path[2] and path[3].
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.MoveThief(), path[static_cast<size_t>(i + 1)]);
    manager.SaveGame();
  }
  CloseScene();

  PilferwatchGameManager& manager = OpenScene();
  // A fresh scene knows no mode until the game is loaded.
  EXPECT_EQ(manager.GameMode(), GameMode::STANDARD);
  EXPECT_TRUE(manager.CoopPath().empty());
  ASSERT_TRUE(manager.LoadGame());
  EXPECT_EQ(manager.GameMode(), GameMode::COOPERATIVE);
  EXPECT_EQ(manager.GameState().CoopPathIndex, index);
  EXPECT_EQ(manager.CoopPath(), path);
  // The saved history ended at path[3], so the walk resumes with path[4] and then path[5].
  EXPECT_EQ(manager.MoveThief(), path[4]);
  EXPECT_EQ(manager.MoveThief(), path[5]);
}

TEST_F(ManagerSceneTest, EndGameRemovesTheSaveAndPausingAfterwardsWritesNothing) {
  PilferwatchGameManager& manager = OpenScene();
  manager.NewGame(GameMode::STANDARD, false);
  manager.StartGame(GameDifficulty::STANDARD);
  ASSERT_TRUE(Files::Exists(SavePath()));
  manager.EndGame();
  EXPECT_FALSE(manager.GameInProgress());
  EXPECT_FALSE(manager.SaveExists());
  // Pausing saves a running game, as the next test shows. With none running it must write nothing,
  // or the ended game would be offered again.
  _app->SendPause(true);
  _app->SendPause(false);
  EXPECT_FALSE(Files::Exists(SavePath()));
}

TEST_F(ManagerSceneTest, PauseAndResumeOfTheAppSaveTheRunningGame) {
  PilferwatchGameManager& manager = OpenScene();
  manager.NewGame(GameMode::STANDARD, false);
  manager.StartGame(GameDifficulty::STANDARD);

  // These two changes are not saved here, so they can be in the file just because the pause wrote
  // them.
  manager.GameState().TurnActive = true;
  manager.GameState().TurnPlayerNumber = 3;
  _app->SendPause(true);
  auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->TurnActive);
  EXPECT_EQ(saved->TurnPlayerNumber, 3);

  // Moves the thief between pause and resume, so the second save can be told from the first: two
  // history entries instead of one.
  manager.MoveThief();
  _app->SendPause(false);
  saved = Saved();
  ASSERT_TRUE(saved && saved->_thief);
  EXPECT_EQ(saved->_thief->History, manager.GameState()._thief->History);
  EXPECT_EQ(saved->_thief->History.size(), 2u);
}

TEST_F(ManagerSceneTest, DamagedSaveIsRefusedAndMovedAside) {
  // Written before the scene opens. The text breaks off inside the list of tiles, so it cannot be
  // parsed.
  ASSERT_TRUE(Files::WriteAllText(SavePath(), R"({"_difficulty": 1, "_board": {"Tiles": [)"));
  PilferwatchGameManager& manager = OpenScene();
  // Tells that the file is present, not that it can be read; that comes out in LoadGame.
  ASSERT_TRUE(manager.SaveExists());
  CaptureLogSink log;
  EXPECT_FALSE(manager.LoadGame());
  EXPECT_FALSE(manager.GameInProgress());
  EXPECT_FALSE(manager.SaveExists());
  // The damaged file is kept under another name, which leaves the usual name free for the game
  // started below.
  EXPECT_TRUE(Files::Exists(SavePath() + GameManagerBase::CorruptSuffix));
  // One damaged file gives one error, not a series of them from several layers.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // The start page then offers a new game, which works as usual.
  manager.NewGame(GameMode::STANDARD, false);
  manager.StartGame(GameDifficulty::STANDARD);
  EXPECT_TRUE(manager.SaveExists());
}

TEST_F(ManagerSceneTest, DifficultyTextNamesTheStoredSetOrTheCustomProfile) {
  // Stored before the scene opens, so the page has to pick it up for its first display.
  SettingsStore::Instance().SetString(CustomDifficultyManager::DifficultyKey, "ADVANCED");
  PilferwatchGameManager& manager = OpenScene();
  EXPECT_EQ(manager.CurrentDifficulty(), GameDifficulty::ADVANCED);
  EXPECT_EQ(manager.CurrentDifficultyText(), "Advanced");
  Text* shown = PlaceholderText(std::string(PageCanvasName) + "/PlaceholderPage/Card/Difficulty");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Value(), "Advanced");

  // A full copy of a shipped set with a new name, so the profile is valid in its other fields too.
  GameParameters custom = manager.DefaultDifficulties().Intermediate();
  custom.name = "Night Shift";
  const std::string id = CustomDifficultyManager::Instance()->NewProfile(custom);
  ASSERT_FALSE(id.empty());
  SettingsStore::Instance().SetString(CustomDifficultyManager::DifficultyKey, "CUSTOM");
  SettingsStore::Instance().SetString(CustomDifficultyManager::CustomDifficultyIdKey, id);
  // Read by the manager that was already open, so the selection is looked up when asked and not
  // fixed at opening.
  EXPECT_EQ(manager.CurrentDifficulty(), GameDifficulty::CUSTOM);
  EXPECT_EQ(manager.CurrentParameters().name, "Night Shift");
  // The custom text with the profile's name put in, whatever the table makes of it.
  auto withName = [](std::string text) {
    // The 6 is the length of the placeholder. A text without one, such as Custom, comes back
    // unchanged, so the comparison works for tables with and without it.
    const auto at = text.find("%NAME%");
    if (at != std::string::npos) text.replace(at, 6, "Night Shift");
    return text;
  };
  const std::string english = withName(Localization::Instance()->Lookup("DIFFICULTY_CUSTOM"));
  EXPECT_EQ(english, withName("Custom"));
  EXPECT_EQ(manager.CurrentDifficultyText(), english);

  // The page reads the text anew when the language changes.
  Localization::Instance()->SetLanguage(SystemLanguage::German);
  // No frame is run after the switch, so the page must renew its text straight from the language
  // change.
  EXPECT_EQ(shown->Value(), withName(Localization::Instance()->Lookup("DIFFICULTY_CUSTOM")));
  // Makes sure the switch had an effect; otherwise two unchanged English texts could pass the line
  // before.
  EXPECT_NE(shown->Value(), english);

  // Without its profile the selection reads as a custom game.
  CustomDifficultyManager::Instance()->DeleteProfile(id);
  // The language is still German and the selection still says custom, but its id leads to no
  // profile. The text then names a custom game in general, while the parameters fall back to the
  // standard set.
  EXPECT_EQ(manager.CurrentDifficultyText(), "Eigenes Spiel");
  EXPECT_EQ(manager.CurrentParameters().name, manager.DefaultDifficulties().Standard().name);
}

TEST_F(ManagerSceneTest, HubButtonReturnsToTheHubAndTheManagerGoesWithItsScene) {
  OpenScene();
  Scene* scene = _app->Scenes().GetScene(PilferwatchSceneName);
  ASSERT_NE(scene, nullptr);
  Object* buttonObject = scene->Find(std::string(PageCanvasName) + "/PlaceholderPage/HubButton");
  ASSERT_NE(buttonObject, nullptr);
  auto* button = buttonObject->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  Text* label = PlaceholderText(std::string(PageCanvasName) + "/PlaceholderPage/HubButton/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Value(), "All games");

  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  ASSERT_NE(wrangler, nullptr);
  // The scene was loaded directly and not launched by the wrangler, so no game is active yet.
  ASSERT_FALSE(wrangler->ActiveGame());
  button->OnClick.Invoke();
  // After the click the wrangler knows this scene as its active game, and the way back to the hub
  // runs from there.
  ASSERT_TRUE(wrangler->ActiveGame());
  EXPECT_EQ(wrangler->ActiveGame()->SceneName, PilferwatchSceneName);
  EXPECT_TRUE(wrangler->IsTransitioning());
  // The limit turns a transition that hangs into a failed expectation instead of an endless loop.
  for (int i = 0; i < 600 && wrangler->IsTransitioning(); ++i) _app->RunFrame();
  EXPECT_FALSE(wrangler->IsTransitioning());
  EXPECT_TRUE(_app->Scenes().IsLoaded("Hub"));
  EXPECT_FALSE(_app->Scenes().IsLoaded(PilferwatchSceneName));
  EXPECT_EQ(PilferwatchGameManager::Instance(), nullptr);
}

TEST_F(ManagerSceneTest, OpenedDirectlyTheSceneReadsThePackedBundleBesideTheBinary) {
  std::string error;
  // Packed under the game's usual bundle name, in the folder for bundles that SetUp created below
  // the streaming assets.
  ASSERT_TRUE(ContentBundle::Pack(kSourceAssets, _root + "/StreamingAssets/AssetBundles/pilferwatch", &error)) << error;
  // Takes back the plain folder set in SetUp. With it in place the scene would read the source
  // files and not the bundle.
  SetPilferwatchAssetsFolder({});
  CaptureLogSink log;
  PilferwatchGameManager& manager = OpenScene();
  EXPECT_TRUE(log.Contains("The thief-chase scene reads the content bundle pilferwatch"));
  // Nothing of the game's content is missing (the temp streaming assets hold no fonts).
  for (const auto& e : log.Entries()) {
    // Adds a failure for each unexpected error and goes on, so that one run lists them together.
    if (e.Level == LogLevel::Error && e.Message.find("font") == std::string::npos) ADD_FAILURE() << e.Message;
  }
  const auto boards = manager.AvailableBoards();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0], "GAMEBOARD_STANDARD");
  // The text out of the bundle must equal the source file exactly, so packing may not reformat it.
  EXPECT_EQ(manager.BoardData("GAMEBOARD_CLASSIC"), Files::ReadAllText(kSourceAssets + "/data/boards/GAMEBOARD_CLASSIC.json"));
  EXPECT_EQ(Localization::Instance()->Lookup("PILFERWATCH_TITLE"), "Pilferwatch");
  ASSERT_NE(manager.SoundLibrary(), nullptr);
  EXPECT_GT(manager.SoundLibrary()->PlaySound("TIP", AudioManager::VolumeCategory::Effects), 0.0f);

  // A cooperative game on the bundle's escape paths.
  manager.NewGame(GameMode::SOLO, false);
  manager.StartGame(GameDifficulty::STANDARD);
  const auto paths = ShippedPaths();
  const int index = manager.GameState().CoopPathIndex;
  // Guards the lookup in the next line, and fails when the list of shipped paths came back empty.
  ASSERT_LT(index, static_cast<int>(paths.size()));
  EXPECT_EQ(manager.CoopPath(), paths[static_cast<size_t>(index)]);
}

TEST_F(ManagerSceneTest, LaunchedFromTheHubTheSceneReadsTheLoadersBundleAndItsGameDescription) {
  std::string error;
  ASSERT_TRUE(ContentBundle::Pack(kSourceAssets, _root + "/StreamingAssets/AssetBundles/pw-launch", &error)) << error;
  SetPilferwatchAssetsFolder({});
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  ASSERT_NE(wrangler, nullptr);
  // Starts from the game's own description and changes just the two fields whose effect is
  // checked.
  GameInfo info = PilferwatchGameManager::DefaultGameInfo();
  // Under a name of its own, so only the loader's copy can be the one read.
  info.AssetBundleName = "pw-launch";
  info.SaveFile = "Chase.json";
  CaptureLogSink log;
  wrangler->LaunchGame(info);
  // Launching loads the bundle and the scene over several frames, so the scene is there once the
  // transition has ended.
  for (int i = 0; i < 600 && wrangler->IsTransitioning(); ++i) _app->RunFrame();
  ASSERT_TRUE(_app->Scenes().IsLoaded(PilferwatchSceneName));
  EXPECT_TRUE(log.Contains("The thief-chase scene reads the content bundle pw-launch"));
  PilferwatchGameManager* manager = PilferwatchGameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GameInfo().SaveFile, "Chase.json");
  // The save file follows the description given at launch, so the fixture's SavePath, built on the
  // default name, does not apply here.
  EXPECT_EQ(manager->SavePath(), _root + "/data/Chase.json");
  EXPECT_EQ(manager->AvailableBoards().size(), 2u);
  ASSERT_NE(manager->SoundLibrary(), nullptr);
  // Both sound sets came along, which shows that the loader's bundle supplied the sounds as well
  // as the boards.
  EXPECT_EQ(manager->SoundLibrary()->Categories().size(), 2u);
}

}  // namespace
}  // namespace Quorvane::Pilferwatch
