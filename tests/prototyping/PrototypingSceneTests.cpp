// The prototype scene as a whole: its manager, its content sources, language, captions, the way
// back to the hub and the layout in both orientations.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "PrototypingFixture.h"
#include "audio/AudioLibrary.h"
#include "engine/base/Files.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Screen.h"
#include "prototyping/PrototypingContent.h"

namespace Quorvane::Prototyping::Testing {
namespace {

using Mode = TwelveStep::Mode;

// Expected texts come from the shipped tables, so rewording one does not break a test. A missing
// file, a table that does not parse and an unknown key all give an empty string.
std::string TableValue(const std::string& language, const std::string& key) {
  const auto text = Engine::Files::ReadAllText(std::string(QV_SOURCE_DIR) + "/assets/prototyping/strings/" + language + ".json");
  if (!text) return {};
  const auto table = Engine::Json::FromText<StringTable>(*text);
  if (!table) return {};
  for (const auto& entry : table->strings) {
    if (entry.key == key) return entry.value;
  }
  return {};
}

using PrototypingScene = PrototypingTest;

TEST_F(PrototypingScene, TheManagerInstallsItsStringsAndPlaysThroughItsOwnLibraryCopy) {
  PrototypingGameManager* manager = PrototypingGameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GameInfo().SceneName, PrototypingSceneName);
  ASSERT_NE(Localization::Instance(), nullptr);
  EXPECT_EQ(Localization::Instance()->SceneContext(), manager->Strings());
  EXPECT_EQ(Localization::Instance()->Lookup("PROTOTYPING_TITLE"), TableValue("English", "PROTOTYPING_TITLE"));

  Engine::Object* sounds = nullptr;
  Engine::Scene* scene = _app->Scenes().GetScene(PrototypingSceneName);
  for (const auto& root : scene->Roots()) {
    // Keeps the first match, so a later root without the object cannot overwrite it with null.
    if (!sounds) sounds = root->Find("Sounds");
  }
  ASSERT_NE(sounds, nullptr);
  AudioLibrary* sceneLibrary = sounds->GetComponent<AudioLibrary>();
  ASSERT_NE(sceneLibrary, nullptr);
  ASSERT_NE(manager->SoundLibrary(), nullptr);
  // The manager must hold a separate object, or destroying the scene's library below would take
  // its sounds away.
  EXPECT_NE(manager->SoundLibrary(), sceneLibrary);
  EXPECT_NE(manager->SoundLibrary()->SelectClip("Auction"), nullptr);
  // Removing the scene's library leaves the manager's copy playing.
  Engine::Object::Destroy(sceneLibrary);
  // Gives the destruction a frame to take effect before the manager's copy is used.
  Frames(1);
  ASSERT_NE(manager->SoundLibrary(), nullptr);
  EXPECT_GT(manager->SoundLibrary()->PlaySound("Auction", AudioManager::VolumeCategory::Effects), 2.5f);
}

TEST_F(PrototypingScene, ThePageKeepsTheScreenAwakeUntilTheSceneGoes) {
  // SetUp has already loaded the page and run two frames, so the setting is in force without any
  // touch.
  EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
  _app->Scenes().UnloadSceneAsync(PrototypingSceneName);
  // The unload is asynchronous and needs frames to finish; the checks below would otherwise still
  // meet the old scene.
  Frames(3);
  EXPECT_EQ(_app->Scenes().GetScene(PrototypingSceneName), nullptr);
  EXPECT_EQ(PrototypingGameManager::Instance(), nullptr);
  EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
}

TEST_F(PrototypingScene, LeavingMidAuctionCutsTheSound) {
  PutDown(2);
  // Two fingers do not start the auction at once, so the test waits for the mode, for at most 5
  // seconds of the manual clock.
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionRunning; }, 5));
  Frames(2);
  // Exactly one Start shows that the running auction does not launch its clip again on each frame.
  ASSERT_EQ(CountAudio(Engine::AudioEventKind::Start, "Auction"), 1);
  _app->Scenes().UnloadSceneAsync(PrototypingSceneName);
  Frames(3);
  ASSERT_EQ(_app->Scenes().GetScene(PrototypingSceneName), nullptr);
  EXPECT_EQ(CountAudio(Engine::AudioEventKind::Stop, "Auction"), 1);
  // The event log shows that a stop was sent, and the mixer shows that no voice still plays the
  // clip. Both can be asked after the unload because the fixture owns the audio system.
  for (const auto& playing : _audio.GetMixer().PlayingNow()) EXPECT_NE(playing.Clip, "Auction");
}

TEST_F(PrototypingScene, TextsFollowTheLanguage) {
  Localization::Instance()->SetLanguage(SystemLanguage::German);
  // The page gets one frame to pick up the new language.
  Frames(1);
  const auto& parts = Page()->Parts();
  EXPECT_EQ(parts.Status->Value(), TableValue("German", "TWELVE_STEP_MODE_WAITING_FOR_TOUCHES"));
  EXPECT_EQ(parts.Hint->Value(), TableValue("German", "TWELVE_STEP_INSTRUCTIONS"));
  // Shows that the two tables differ for this key; if they were equal, the check above would also
  // pass with the English text left in place.
  EXPECT_NE(parts.Hint->Value(), TableValue("English", "TWELVE_STEP_INSTRUCTIONS"));
}

TEST_F(PrototypingScene, TheCaptionShowsWhileTheSoundPlaysOnlyWithCaptionsOn) {
  const auto& parts = Page()->Parts();
  AppSettings::Instance()->SetUseClosedCaptions(true);
  PutDown(2);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionRunning; }, 5));
  Frames(1);
  EXPECT_TRUE(parts.Caption->GetObject().ActiveSelf());
  EXPECT_EQ(parts.Caption->Value(), TableValue("English", "CAPTION_PROTOTYPING_AUCTION"));
  // Switched off while the auction still runs, so the caption must follow the setting within a
  // frame and not wait for the next sound.
  AppSettings::Instance()->SetUseClosedCaptions(false);
  Frames(1);
  EXPECT_FALSE(parts.Caption->GetObject().ActiveSelf());
  // Switched on again before the auction ends. Otherwise the caption would be hidden by the
  // setting, and the last check would say nothing about the sound.
  AppSettings::Instance()->SetUseClosedCaptions(true);
  // Lifting one of the two fingers is enough to end the auction.
  Up(0);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionEnded; }, 3));
  Frames(1);
  EXPECT_FALSE(parts.Caption->GetObject().ActiveSelf());  // the sound was cut with the auction
}

TEST_F(PrototypingScene, BackAndEscapeAskTheLoaderForTheHub) {
  Engine::CaptureLogSink log;
  // The press goes to the button's position on screen, so it also fails if the layout puts
  // something else on top.
  const Engine::Vector2 at = Page()->Parts().BackButton->Transform().ScreenCenter();
  _backend->InjectPointer(Engine::InputEventType::PointerDown, 5, {at.X, at.Y});
  // A frame between press and release lets the button see them as two separate events.
  Frames(1);
  _backend->InjectPointer(Engine::InputEventType::PointerUp, 5, {at.X, at.Y});
  // No hub in this run: the loader says so and the game stays.
  ASSERT_TRUE(RunUntil([&] { return log.Contains("The Hub scene could not be loaded"); }, 5));
  // The failed transition has to be over before Escape is tried, so that the key is tested from an
  // idle loader.
  ASSERT_TRUE(RunUntil([&] { return !Core::SceneWrangler::Instance()->IsTransitioning(); }, 5));
  ASSERT_TRUE(Core::SceneWrangler::Instance()->ActiveGame().has_value());
  EXPECT_EQ(Core::SceneWrangler::Instance()->ActiveGame()->SceneName, PrototypingSceneName);
  EXPECT_NE(_app->Scenes().GetScene(PrototypingSceneName), nullptr);
  // The first message is still in the log, so Contains would succeed at once; only a higher count
  // proves that Escape asked again.
  const int before = log.Count("The Hub scene could not be loaded");
  _backend->InjectKey(Engine::Key::Escape, true);
  Frames(1);
  _backend->InjectKey(Engine::Key::Escape, false);
  ASSERT_TRUE(RunUntil([&] { return log.Count("The Hub scene could not be loaded") > before; }, 5));
}

// Needs no app, so it uses plain TEST with its own temporary folder. Each source holds a different
// text under the same name, which shows where a read was answered from.
TEST(PrototypingContentSources, BundleFirstThenTheStreamingBundleThenTheSourceFolder) {
  Engine::Log::SetConsoleEnabled(false);
  const auto root = std::filesystem::temp_directory_path() / ("qv-proto-content-" + Engine::Uuid::NewText());
  const std::string streaming = (root / "StreamingAssets").string();
  const std::string folder = (root / "source").string();
  std::filesystem::create_directories(root / "StreamingAssets" / "AssetBundles");
  std::filesystem::create_directories(root / "source" / "strings");
  ASSERT_TRUE(Engine::Files::WriteAllText(folder + "/strings/English.json", "from the folder"));

  // The streaming folder exists but holds no bundle yet, so the source folder answers.
  auto fromFolder = PrototypingContent::Open(nullptr, streaming, folder);
  EXPECT_EQ(fromFolder.Read("strings/English.json").value_or(""), "from the folder");
  EXPECT_EQ(fromFolder.List("strings"), std::vector<std::string>{"strings/English.json"});

  ASSERT_TRUE(Engine::Files::WriteAllText(streaming + "/AssetBundles/prototyping",
                                          Engine::ContentBundle::PackEntries({{"strings/English.json", "packed"}})));
  // The same call as before now gives the packed text: the bundle file alone changes the choice.
  auto fromStreaming = PrototypingContent::Open(nullptr, streaming, folder);
  EXPECT_EQ(fromStreaming.Read("strings/English.json").value_or(""), "packed");
  EXPECT_EQ(fromStreaming.List("strings"), std::vector<std::string>{"strings/English.json"});

  std::string error;
  auto active = Engine::ContentBundle::LoadFromBytes(
      "prototyping", Engine::ContentBundle::PackEntries({{"strings/English.json", "active"}}), &error);
  ASSERT_NE(active, nullptr) << error;
  // The packed bundle is still on disk, so this proves that the bundle passed in wins over it.
  // Only the raw pointer is handed over; `active` stays the owner until the test ends.
  auto fromActive = PrototypingContent::Open(active.get(), streaming, folder);
  EXPECT_EQ(fromActive.Read("strings/English.json").value_or(""), "active");
  // An entry that does not exist gives no value, which callers can tell from an empty file.
  EXPECT_FALSE(fromActive.Read("strings/German.json").has_value());

  // A damaged packed bundle is passed over for the folder.
  ASSERT_TRUE(Engine::Files::WriteAllText(streaming + "/AssetBundles/prototyping", "not a bundle"));
  EXPECT_EQ(PrototypingContent::Open(nullptr, streaming, folder).Read("strings/English.json").value_or(""),
            "from the folder");
  // With no bundle, no streaming folder and a source folder that does not exist, Open still
  // returns an object, and it reports itself empty.
  EXPECT_TRUE(PrototypingContent::Open(nullptr, "", (root / "missing").string()).IsEmpty());

  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  Engine::Log::SetConsoleEnabled(true);
}

TEST_F(PrototypingScene, PortraitKeepsTheResetButtonUnderTheThumb) {
  // Touches and releases two fingers first, so the layout is measured after the page has reacted
  // to input and not only in its starting state.
  PutDown(2);
  Up(0);
  Up(1);
  Frames(1);
  const auto& parts = Page()->Parts();
  // The fixture's default options are used here, so these numbers must agree with the backend's
  // default size.
  const auto screen = Engine::Vector2{1080, 1920};
  const auto reset = parts.ResetButton->Transform().ScreenRect();
  const auto card = parts.NumberText->GetObject().Parent()->Transform().ScreenRect();
  // Y grows downwards: a top edge beyond 960 puts the whole button in the lower half.
  EXPECT_GT(reset.Y, screen.Y / 2);
  EXPECT_LE(reset.Y + reset.H, screen.Y);
  // Leaves a tenth for scaling: a minimum of 100 would accept a height of 90.
  EXPECT_GE(reset.H, UI::Theme::MinimumTouchTarget * 0.9f);
  EXPECT_GT(reset.Y, card.Y + card.H);  // below the number, not over it
  EXPECT_GE(card.X, 0);
  EXPECT_LE(card.X + card.W, screen.X);
}

// Changes only the screen size. SetUp creates the backend from Options, so the page is built in
// landscape from the start and not rotated later.
class PrototypingLandscape : public PrototypingTest {
 protected:
  Engine::HeadlessOptions Options() const override {
    Engine::HeadlessOptions options;
    options.Width = 1920;
    options.Height = 1080;
    return options;
  }
};

TEST_F(PrototypingLandscape, TheNumberStandsBesideTheWordsAndTheButton) {
  Frames(1);
  const auto& parts = Page()->Parts();
  const auto card = parts.NumberText->GetObject().Parent()->Transform().ScreenRect();
  const auto status = parts.Status->Transform().ScreenRect();
  const auto reset = parts.ResetButton->Transform().ScreenRect();
  // The card's right edge must lie strictly left of both neighbours, so they cannot overlap it at
  // any height.
  EXPECT_LT(card.X + card.W, status.X);
  EXPECT_LT(card.X + card.W, reset.X);
  EXPECT_GE(card.Y, 0);
  // The limits are those of the landscape screen, 1080 high and 1920 wide, the reverse of the
  // portrait test.
  EXPECT_LE(card.Y + card.H, 1080);
  EXPECT_LE(reset.Y + reset.H, 1080);
  EXPECT_LE(status.X + status.W, 1920);
}

}  // namespace
}  // namespace Quorvane::Prototyping::Testing
