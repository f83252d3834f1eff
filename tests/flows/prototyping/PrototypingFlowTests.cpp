// The twelve-step prototype in the real app, driven headless through the automation interface:
// fingers held still start an auction, a lift buys, all fingers down to the end is no winner,
// reset, and back to the hub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Scenes.h"
#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "core/SceneWrangler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/automation/EngineHost.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "localization/Localization.h"
#include "prototyping/PrototypingScene.h"
#include "prototyping/TwelveStep.h"

namespace Quorvane::Prototyping {
namespace {

using namespace Quorvane::Engine;
using Automation::Driver;
using Automation::EngineHost;
using Automation::Target;
using Phase = Automation::TouchPhase;

// Start of the node paths on the prototype page; the tests append names such as /Status or /Reset.
constexpr const char* Page = "Prototyping/TwelveStep";

// Starts the app with the Prototyping scene active, a virtual audio system and a data folder of
// its own. Tests drive it by touches and waits, then compare what the page shows with the state
// read straight from its component.
class PrototypeFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    // A new identifier in the folder name keeps runs apart, so stored settings from one test
    // cannot reach another, even when several test processes run together.
    _dataDir = (std::filesystem::temp_directory_path() / ("qv-proto-flow-" + Uuid::NewText())).string();
    std::filesystem::create_directories(_dataDir);
    Paths::SetDataFolder(_dataDir);
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    // Settings, localization and audio manager are process-wide, so they are reset here as well as
    // in TearDown; a test then does not depend on what ran before it.
    SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    // Fixes the preferred language, because the tests compare English text and must not follow the
    // language of the machine.
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Localization::ResetForTesting();
    AudioManager::ResetForTesting();
    // The virtual backend keeps a list of audio events, which the auction test later reads to
    // count how often a clip was started.
    _audio.Initialize(AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
    Random::Seed(42);
    App::RegisterScenes();
    _backend = std::make_unique<HeadlessBackend>();
    Backend::SetCurrent(_backend.get());
    _app = std::make_unique<Application>(_backend.get());
    App::InstallEngineServices(*_app);
    // Audio is moved on inside the frame by the unscaled frame time. The handler captures this
    // fixture and uses both _app and _audio, so the application has to go before the audio system
    // does.
    _app->AddPhaseHandler(FramePhase::Audio, [this] { _audio.Update(_app->UnscaledDeltaTime()); });
    _host = std::make_unique<EngineHost>(*_app);
    _driver = std::make_unique<Driver>(*_host);
    // As `--scene Prototyping` starts it.
    ASSERT_NE(_app->Scenes().LoadScene(App::CoreSceneName), nullptr);
    Scene* scene = _app->Scenes().LoadScene(PrototypingSceneName);
    ASSERT_NE(scene, nullptr);
    _app->Scenes().SetActiveScene(scene);
    _app->RunFrame();
  }
  // Frees the driver, host, application and backend in the reverse order of their creation, then
  // detaches the audio system and clears the process-wide state. The data folder is deleted last,
  // when the settings store has been reset.
  void TearDown() override {
    _driver.reset();
    _host.reset();
    _app.reset();
    Backend::SetCurrent(nullptr);
    _backend.reset();
    AudioManager::ResetForTesting();
    AudioManager::SetAudioSystem(nullptr);
    Localization::ResetForTesting();
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider(nullptr);
    SettingsStore::ResetInstance();
    // With an error code passed in, a folder that cannot be removed does not throw and does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
    Log::SetConsoleEnabled(true);
  }

  // Finds the page anew on every call instead of keeping a pointer, since scenes are unloaded and
  // loaded during the tests. It returns null when the scene is absent or no root contains the page
  // object.
  TwelveStep* ThePage() {
    Scene* scene = _app->Scenes().GetScene(PrototypingSceneName);
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots()) {
      if (Object* page = root->FindDeep("TwelveStep")) return page->GetComponent<TwelveStep>();
    }
    return nullptr;
  }
  std::string TextAt(const std::string& path) {
    auto node = _driver->Find(path);
    return node && node->Text ? *node->Text : std::string("<none>");
  }
  // Sends one touch phase at a bare screen point: the path is empty and y is fixed at 960, so
  // fingers differ only in id and x. A lift repeats the x of its press, so the finger never moves.
  void Finger(Phase phase, int id, float x) { ASSERT_TRUE(_driver->Touch(phase, id, Target{"", x, 960}).Ok); }

  std::string _dataDir;
  AudioSystem _audio;
  std::unique_ptr<HeadlessBackend> _backend;
  std::unique_ptr<Application> _app;
  std::unique_ptr<EngineHost> _host;
  std::unique_ptr<Driver> _driver;
};

TEST_F(PrototypeFlow, AnAuctionWithAWinnerOneWithoutResetAndBackToTheHub) {
  ASSERT_NE(ThePage(), nullptr);
  ASSERT_TRUE(_driver->Frames(2).Ok);
  EXPECT_TRUE(_driver->ExpectText(std::string(Page) + "/Status", "Waiting for bidders").Ok);
  EXPECT_TRUE(_driver->ExpectVisibleText("Twelve steps").Ok);

  // Three fingers held still for 2 s: the number blinks and the price starts to fall.
  Finger(Phase::Down, 1, 250);
  Finger(Phase::Down, 2, 540);
  Finger(Phase::Down, 3, 830);
  // Stops just short of the 2 s hold to prove that the auction does not start early; the further
  // 0.2 s brings the total to 2.1 s and past it.
  ASSERT_TRUE(_driver->Wait(1.9).Ok);
  EXPECT_EQ(ThePage()->CurrentMode(), TwelveStep::Mode::WaitingForTouches);
  ASSERT_TRUE(_driver->Wait(0.2).Ok);
  EXPECT_TRUE(_driver->ExpectText(std::string(Page) + "/Status", "Get ready…").Ok);
  ASSERT_TRUE(_driver->Wait(2.5).Ok);
  EXPECT_TRUE(_driver->ExpectVisibleText("Lift your finger to buy!").Ok);
  // The price is read before the lift and must lie strictly between both ends, so the sale below
  // can be neither at the start price nor at the no-winner price.
  const int priceAtLift = ThePage()->AuctionTick();
  ASSERT_GT(priceAtLift, TwelveStep::NoWinnerPrice);
  ASSERT_LT(priceAtLift, TwelveStep::StartPrice);

  // One finger lifts: it buys at the price of that step, shown big and in words.
  Finger(Phase::Up, 2, 540);
  ASSERT_TRUE(_driver->Wait(0.5).Ok);
  const int sold = ThePage()->AuctionTick();
  // The price may drop one more step before the lift is handled, so a lift at 8 may sell at 8 or
  // 7, but not lower.
  EXPECT_TRUE(sold == priceAtLift || sold == priceAtLift - 1) << sold << " after lifting at " << priceAtLift;
  EXPECT_TRUE(_driver->ExpectVisibleText("Sold for " + std::to_string(sold) + "!").Ok);
  EXPECT_EQ(ThePage()->Parts().NumberText->Value(), "<b>" + std::to_string(sold) + "</b>");
  // Reset stays hidden half a second after the lift and appears within the next 2 s, so the result
  // cannot be tapped away at once.
  EXPECT_TRUE(_driver->ExpectInactive(std::string(Page) + "/Reset").Ok);
  ASSERT_TRUE(_driver->Wait(2).Ok);
  EXPECT_TRUE(_driver->ExpectActive(std::string(Page) + "/Reset").Ok);
  // The losing fingers are still down and must be lifted before the next round, which uses new
  // ids.
  Finger(Phase::Up, 1, 250);
  Finger(Phase::Up, 3, 830);

  ASSERT_TRUE(_driver->Tap(std::string(Page) + "/Reset").Ok);
  EXPECT_TRUE(_driver->ExpectText(std::string(Page) + "/Status", "Waiting for bidders").Ok);
  EXPECT_EQ(ThePage()->Parts().NumberText->Value(), "<b>12</b>");

  // Every finger stays down: the price falls to 3 and nobody wins.
  Finger(Phase::Down, 4, 300);
  Finger(Phase::Down, 5, 780);
  // Long enough for the still time, the get-ready phase and the whole fall from 12 to 3.
  ASSERT_TRUE(_driver->Wait(14).Ok);
  EXPECT_TRUE(_driver->ExpectVisibleText("Nobody let go before the price reached 3.").Ok);
  EXPECT_EQ(ThePage()->Parts().NoWinnerText->Value(), "<b>No winner</b>");
  // Reaching 3 is the end without a buyer, so it must not also be shown as a sale at 3.
  EXPECT_FALSE(_driver->ExpectVisibleText("Sold for 3!").Ok);
  int auctionStarts = 0;
  // The event list covers the whole test: one start for the sold auction and one for the auction
  // without a winner make 2.
  for (const auto& e : _audio.Virtual()->Events()) {
    if (e.Kind == AudioEventKind::Start && e.Clip == "Auction") ++auctionStarts;
  }
  EXPECT_EQ(auctionStarts, 2);
  Finger(Phase::Up, 4, 300);
  Finger(Phase::Up, 5, 780);
  ASSERT_TRUE(_driver->Tap(std::string(Page) + "/Reset").Ok);
  EXPECT_TRUE(_driver->ExpectInactive(std::string(Page) + "/Reset").Ok);

  // Back to the hub.
  ASSERT_TRUE(_driver->Tap(std::string(Page) + "/Header/Back").Ok);
  // The hub scene is optional in a build. With it, the hub must replace the prototype; without it,
  // the attempt must leave a message in the log.
  if (SceneManager::IsRegistered(Core::SceneWrangler::HubSceneName)) {
    ASSERT_TRUE(_driver->Wait(4).Ok);
    EXPECT_NE(_app->Scenes().GetScene(Core::SceneWrangler::HubSceneName), nullptr);
    EXPECT_EQ(_app->Scenes().GetScene(PrototypingSceneName), nullptr);
  } else {
    ASSERT_TRUE(_driver->Wait(4).Ok);
    EXPECT_TRUE(_driver->ExpectLog("The Hub scene could not be loaded").Ok);
  }
}

// Launched like any game: behind the cover held at least 2 s, from the packed bundle, the hub
// unloaded once the prototype is in.
TEST_F(PrototypeFlow, LaunchedFromTheHubItComesFromItsBundleBehindTheCover) {
  if (!SceneManager::IsRegistered(Core::SceneWrangler::HubSceneName)) GTEST_SKIP() << "no hub scene in this build";
  // Start over from the hub alone.
  _app->Scenes().UnloadSceneAsync(PrototypingSceneName);
  // The unload is asynchronous, so a few frames have to pass before the hub is loaded as the only
  // scene.
  ASSERT_TRUE(_driver->Frames(3).Ok);
  Scene* hub = _app->Scenes().LoadScene(Core::SceneWrangler::HubSceneName);
  ASSERT_NE(hub, nullptr);
  _app->Scenes().SetActiveScene(hub);
  ASSERT_TRUE(_driver->Frames(3).Ok);
  ASSERT_EQ(_app->Scenes().GetScene(PrototypingSceneName), nullptr);

  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  ASSERT_NE(wrangler, nullptr);
  wrangler->LaunchGame(PrototypingGameInfo());
  double coverFrom = -1, coverTo = -1;
  // Steps single frames so that the cover can be sampled in each. The limit of 1200 frames turns a
  // transition that never ends into a failed check below instead of a hang.
  for (int i = 0; i < 1200 && (wrangler->IsTransitioning() || wrangler->IsCoverVisible()); ++i) {
    _app->RunFrame();
    const double now = _backend->Now();
    // Held from the moment it begins to show until it begins to fade out.
    if (wrangler->IsCoverVisible() && coverFrom < 0) coverFrom = now;
    // Moves forward on every fully opaque frame, so it ends at the last one before the fade-out.
    // If the cover never shows, both times stay -1 and the measured hold is 0.
    if (wrangler->IsCoverVisible() && wrangler->Cover()->Alpha() >= 1.0f) coverTo = now;
  }
  EXPECT_FALSE(wrangler->IsTransitioning());
  // Times are taken once per frame, so the measured hold may fall short by about a frame; 1/30 s
  // allows for that.
  EXPECT_GE(coverTo - coverFrom, Core::SceneWrangler::DefaultMinInterstitialHoldTime - 1.0 / 30);
  EXPECT_EQ(_app->Scenes().GetScene(Core::SceneWrangler::HubSceneName), nullptr);
  ASSERT_NE(ThePage(), nullptr);
  EXPECT_TRUE(_driver->ExpectLog("Prototype content from bundle").Ok);
  EXPECT_TRUE(_driver->ExpectVisibleText("Twelve steps").Ok);
}

// The same through the binary and a script, as `quorvane --scene Prototyping` runs it.
TEST(PrototypeBinary, AScriptRunsAnAuctionToNoWinnerAndResets) {
  const auto dir = std::filesystem::temp_directory_path() / ("qv-proto-bin-" + Uuid::NewText());
  std::filesystem::create_directories(dir / "data");
  const auto script = dir / "auction.qvs";
  {
    // The inner block closes the stream, so the script is completely written before the binary
    // opens it.
    std::ofstream out(script);
    out << "expect-text Prototyping/TwelveStep/Status Waiting for bidders\n"
           "touch down 1 300,960\n"
           "touch down 2 780,960\n"
           "wait 1\n"
           "expect-visible-text Hold still – the auction starts in a moment.\n"
           "expect-visible-text Bidders: 2\n"
           "wait 14\n"
           "expect-visible-text Nobody let go before the price reached 3.\n"
           "expect-log Twelve-step auction ended at 3 with 2 bidders\n"
           "touch up 1 300,960\n"
           "touch up 2 780,960\n"
           "tap Prototyping/TwelveStep/Reset\n"
           "expect-text Prototyping/TwelveStep/Status Waiting for bidders\n"
           "expect-inactive Prototyping/TwelveStep/Reset\n"
           "quit\n";
  }
  // The paths are quoted because a temp folder may contain spaces. Standard output and errors both
  // go to one file, which becomes the failure message.
  const std::string command = std::string("\"") + QV_QUORVANE_BINARY + "\" --headless --seed 3 --scene Prototyping --data-dir \"" +
                              (dir / "data").string() + "\" --script \"" + script.string() + "\" > \"" +
                              (dir / "out.txt").string() + "\" 2>&1";
  const int code = std::system(command.c_str());
  // The log is read into memory before the folder that holds it is removed.
  std::ifstream log(dir / "out.txt");
  const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(code, 0) << output;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace Quorvane::Prototyping
