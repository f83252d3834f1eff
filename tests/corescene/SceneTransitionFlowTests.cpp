/*
 * Plays whole scene changes through the wrangler and checks their order, timing and clean-up. A
 * launch or return request starts the transition, frames are run until the cover is gone, and the
 * recorded events and cover samples are compared with the moment of the request. The same path is
 * tested with a slow bundle, with bundles that fail, with overlapping requests and with the
 * application quitting. Most cases begin at the hub, because its Bootstrap loads the core scene
 * that holds the wrangler.
 */
#include <gtest/gtest.h>

#include "core/AppManager.h"
#include "tests/corescene/CoreSceneFixture.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;

class SceneTransitionTest : public CoreSceneTest {
 protected:
  // The app as a player starts it: the hub first, which brings the core scene along.
  void StartAtHub() {
    ASSERT_NE(_app->Scenes().LoadScene("Hub"), nullptr);
    ASSERT_TRUE(_app->Scenes().IsLoaded("Core"));
    _app->RunFrame();
    // Drops the opening loads, so later event lookups find only what the transition did.
    _events.clear();
  }
  // Leaves the game loaded, the cover gone and the event list empty, ready for a case that tests
  // the way back.
  void LaunchTrial() {
    Wrangler().LaunchGame(TrialInfo());
    RunTransition();
    ASSERT_TRUE(_app->Scenes().IsLoaded("Trial"));
    _events.clear();
  }
  // Null while the Trial scene is not loaded. The manager belongs to that scene, so the pointer is
  // no longer usable once the scene is unloaded.
  TrialManager* Manager() {
    Scene* scene = _app->Scenes().GetScene("Trial");
    Object* root = scene ? scene->FindRoot("Trial") : nullptr;
    return root ? root->GetComponent<TrialManager>() : nullptr;
  }
};

TEST_F(SceneTransitionTest, TheFirstSceneBringsTheCoreServicesAndTheCoverStartsHidden) {
  StartAtHub();
  EXPECT_EQ(_app->Scenes().ActiveScene()->Name(), "Hub") << "the core joins the hub, it does not take over";
  EXPECT_NE(AppSettings::Instance(), nullptr);
  EXPECT_NE(Localization::Instance(), nullptr);
  EXPECT_NE(AudioManager::Instance(), nullptr);
  ASSERT_NE(Core::AppManager::Instance(), nullptr);
  // A first start with an empty data folder leaves an options file holding an empty object.
  EXPECT_EQ(Files::ReadAllText(Files::Join(_dataDir, "Options.json")).value_or("missing"), "{}");
  EXPECT_FALSE(Wrangler().IsCoverVisible());
  EXPECT_FLOAT_EQ(Cover().Alpha(), 0.0f);
  // A second scene asking for the core does not load another one.
  Scene* core = _app->Scenes().GetScene("Core");
  // The Trial root carries a Bootstrap too, so this load asks for the core a second time.
  _app->Scenes().LoadScene("Trial");
  EXPECT_EQ(_app->Scenes().GetScene("Core"), core);
}

TEST_F(SceneTransitionTest, LaunchLoadsTheGameBehindTheCoverThenUnloadsTheHubAndHoldsTwoSeconds) {
  StartAtHub();
  // Taken before the request, so the durations below include the fade-in and the load.
  const double start = Time::UnscaledTime();
  Wrangler().LaunchGame(TrialInfo());
  EXPECT_TRUE(Wrangler().IsCoverVisible()) << "the cover shows from the first step";
  const auto samples = RunTransition();

  ASSERT_GE(EventIndex("load Trial"), 0);
  ASSERT_GE(EventIndex("unload Hub"), 0);
  EXPECT_LT(EventIndex("load Trial"), EventIndex("unload Hub")) << "both are loaded behind the cover for a moment";
  EXPECT_GE(EventTime("load Trial") - start, FadeIn - 1e-6) << "the scene activates after the fade-in";
  for (const auto& s : samples) {
    // Up to the unload of the hub the cover must show at least partly in each sample, the first
    // frames of the fade-in included.
    if (s.At <= EventTime("unload Hub")) {
      EXPECT_TRUE(s.Visible && s.Alpha > 0) << "at " << s.At;
    }
  }
  const double fadeOut = FadeOutStart(samples) - start;
  // The hold counts from the request and not from the moment the cover is full, so the fade-out
  // begins at about 2 seconds and not 2.25. Two frames of slack cover the rounding to frame
  // boundaries.
  EXPECT_GE(fadeOut, Core::SceneWrangler::DefaultMinInterstitialHoldTime - 1e-6);
  EXPECT_LE(fadeOut, Core::SceneWrangler::DefaultMinInterstitialHoldTime + 2 * FrameStep);
  // With the 0.25 second fade-out and three frames of slack, the cover must be gone within 2.3
  // seconds.
  EXPECT_LE(samples.back().At - start, 2.0 + FadeOut + 3 * FrameStep);

  EXPECT_FALSE(Wrangler().IsCoverVisible());
  EXPECT_FLOAT_EQ(Cover().Alpha(), 0.0f);
  EXPECT_FALSE(_app->Scenes().IsLoaded("Hub"));
  ASSERT_TRUE(Wrangler().ActiveGame().has_value());
  EXPECT_EQ(*Wrangler().ActiveGame(), TrialInfo());
  ASSERT_NE(Wrangler().ActiveBundle(), nullptr);
  EXPECT_TRUE(g_trialScene.SawBundle);
  EXPECT_EQ(g_trialScene.BundleText, "hello from the bundle");
}

TEST_F(SceneTransitionTest, TheGameScenesTextsComeFromItsBundleAndFollowTheLanguage) {
  StartAtHub();
  LaunchTrial();
  auto* title = _app->Scenes().GetScene("Trial")->Find("Trial/Title")->GetComponent<UI::LocalizedText>();
  EXPECT_EQ(title->GetText(), "Trial run");
  Localization::Instance()->SetLanguage(SystemLanguage::German);
  // No frame runs after the language change, so the text must update from the change itself.
  EXPECT_EQ(title->GetText(), "Probelauf");
  // Common texts still come from the built-in tables under the scene's.
  EXPECT_EQ(Localization::Instance()->Lookup("LABEL_BUTTON_CLOSE").rfind("[MISSING", 0), std::string::npos);

  Localization::Instance()->SetLanguage(SystemLanguage::English);
  Wrangler().ReturnToHub();
  RunTransition();
  EXPECT_FALSE(Localization::Instance()->IsReady()) << "the game's tables went with its scene";
}

TEST_F(SceneTransitionTest, ASlowLoadFadesOutRightAfterItsLastStep) {
  // Read a small slice a frame, so the bundle alone takes longer than the hold time.
  Core::SceneWrangler::Settings settings = Core::CoreSceneSettings();
  settings.BundleBytesPerStep = 4096;
  Core::SetCoreSceneSettings(settings);
  auto files = TrialBundleFiles();
  // At 4096 bytes a frame the filler alone needs 245 frames, about 4.1 seconds at 60 frames a
  // second and well over the 2 second hold.
  files["data/filler.bin"] = std::string(1000000, 'x');
  WriteBundle("trial", files);
  StartAtHub();
  const double start = Time::UnscaledTime();
  Wrangler().LaunchGame(TrialInfo());
  const auto samples = RunTransition();

  const double hubGone = EventTime("unload Hub");
  // Without this guard a faster load would let the hold decide the timing, and the checks below
  // would measure the wrong thing.
  ASSERT_GT(hubGone - start, 3.0) << "the load must outlast the hold for this case";
  const double fadeOut = FadeOutStart(samples);
  // The hub's unload is the last step of the load, so the fade-out may start in that frame or the
  // next, but not earlier.
  EXPECT_GE(fadeOut, hubGone - 1e-9);
  EXPECT_LE(fadeOut - hubGone, FrameStep + 1e-9) << "no extra hold after a long load";
}

TEST_F(SceneTransitionTest, ReturnLoadsTheHubFirstThenDropsTheGameAndItsBundle) {
  StartAtHub();
  LaunchTrial();
  TrialManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  // 80000 mono samples at 8000 Hz last 10 seconds, far longer than the transition. If the music is
  // silent at the end, the fade stopped it and not the end of the clip.
  auto music = Engine::AudioClip::FromSamples("theme", 1, 8000, std::vector<float>(80000, 0.2f));
  AudioManager::PlayMusic(music, 0, 0, false);
  _app->RunFrame();

  const double start = Time::UnscaledTime();
  manager->ReturnToHub();
  EXPECT_TRUE(AudioManager::Instance()->MusicChannel(0).ending) << "leaving fades the music out";
  EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicChannel(0).fadeOutTime, 0.25f);
  // Stepped once a frame: still sounding most of the way through its quarter second.
  _app->RunFrames(12);
  // Twelve frames are 0.2 seconds, inside the 0.25 second fade.
  EXPECT_TRUE(AudioManager::Instance()->MusicChannel(0).source->IsPlaying());
  // Sampling starts 12 frames late, but the cover is not yet full at 0.2 seconds, so the helper
  // still sees it fill and drop.
  const auto samples = RunTransition();

  ASSERT_GE(EventIndex("load Hub"), 0);
  ASSERT_GE(EventIndex("unload Trial"), 0);
  // The hub is there before the game goes, mirroring the order of a launch.
  EXPECT_LT(EventIndex("load Hub"), EventIndex("unload Trial"));
  EXPECT_GE(EventTime("load Hub") - start, FadeIn - 1e-6);
  const double fadeOut = FadeOutStart(samples) - start;
  EXPECT_GE(fadeOut, 2.0 - 1e-6);
  EXPECT_LE(fadeOut, 2.0 + 2 * FrameStep);
  EXPECT_FALSE(Wrangler().ActiveGame().has_value());
  EXPECT_EQ(Wrangler().ActiveBundle(), nullptr);
  EXPECT_FALSE(Wrangler().IsCoverVisible());
  EXPECT_FALSE(AudioManager::Instance()->MusicChannel(0).source->IsPlaying()) << "the fade-out ran per frame";
}

TEST_F(SceneTransitionTest, ReturnFromAGameSceneOpenedDirectlyUsesItsOwnGameInfo) {
  ASSERT_NE(_app->Scenes().LoadScene("Trial"), nullptr);
  ASSERT_TRUE(_app->Scenes().IsLoaded("Core"));
  _app->RunFrame();
  // Nothing was launched, so the wrangler does not know the game until its manager asks to leave.
  EXPECT_FALSE(Wrangler().ActiveGame().has_value());
  Manager()->ReturnToHub();
  // Set by the request itself, before a frame has run; the end of the transition clears it again.
  EXPECT_EQ(Wrangler().ActiveGame(), TrialInfo());
  RunTransition();
  EXPECT_TRUE(_app->Scenes().IsLoaded("Hub"));
  EXPECT_FALSE(_app->Scenes().IsLoaded("Trial"));
  EXPECT_FALSE(Wrangler().ActiveGame().has_value());
}

TEST_F(SceneTransitionTest, AFailedLaunchReturnsToTheHubWithTheCoverGoneAndTellsWhy) {
  struct Case {
    const char* Name;
    std::string Bundle;
    std::string Scene;
    const char* Logged;
  };
  // The file exists and can be read, so this case fails on its content, unlike the missing bundle.
  ASSERT_TRUE(Files::WriteAllText(BundlePath("damaged"), "QVBNDL01 but nothing after"));
  const std::vector<Case> cases = {
      {"missing bundle", "nowhere", "Trial", "Content bundle nowhere could not be loaded"},
      {"damaged bundle", "damaged", "Trial", "Content bundle damaged could not be loaded"},
      {"bundle without the scene", "trial", "NoSuchScene", "Content bundle trial holds no scene NoSuchScene"},
  };
  StartAtHub();
  // The cases share one application, so each starts from what the failed launch before it left
  // behind. A wrangler stuck in a transition would make the next case fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameInfo info = TrialInfo();
    info.AssetBundleName = c.Bundle;
    info.SceneName = c.Scene;
    std::vector<std::string> reported;
    const auto token = Wrangler().LaunchFailed.AddListener([&](const std::string& m) { reported.push_back(m); });
    CaptureLogSink log;
    Wrangler().LaunchGame(info);
    RunTransition();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.Logged));
    // One failure must be reported once, with the same reason that goes to the log.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(c.Logged), std::string::npos) << reported[0];
    EXPECT_TRUE(_app->Scenes().IsLoaded("Hub"));
    EXPECT_FALSE(_app->Scenes().IsLoaded("Trial"));
    EXPECT_FALSE(Wrangler().IsCoverVisible());
    EXPECT_FLOAT_EQ(Cover().Alpha(), 0.0f);
    EXPECT_FALSE(Wrangler().ActiveGame().has_value());
    EXPECT_EQ(Wrangler().ActiveBundle(), nullptr);
    // The listener refers to this round's local vector, so it has to be removed before that vector
    // goes out of scope.
    Wrangler().LaunchFailed.RemoveListener(token);
  }
  // The loader is free again: a good launch still works.
  LaunchTrial();
}

TEST_F(SceneTransitionTest, ASecondRequestDuringATransitionIsIgnored) {
  StartAtHub();
  Wrangler().LaunchGame(TrialInfo());
  // Five frames are about 0.08 seconds, still inside the 0.25 second fade-in, so the transition is
  // certain to be running.
  _app->RunFrames(5);
  CaptureLogSink log;
  Wrangler().ReturnToHub();
  Wrangler().LaunchGame(TrialInfo());
  // One warning for each refused request. The sink was created after the accepted launch, so only
  // these two calls are counted.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  RunTransition();
  EXPECT_TRUE(_app->Scenes().IsLoaded("Trial"));
  EXPECT_FALSE(_app->Scenes().IsLoaded("Hub"));
  // A request that was queued instead of dropped would load the scene a second time.
  EXPECT_EQ(std::count_if(_events.begin(), _events.end(), [](const SceneEvent& e) { return e.What == "load Trial"; }),
            1);
}

TEST_F(SceneTransitionTest, QuittingEndsTheServicesAndNoneComeBack) {
  StartAtHub();
  LaunchTrial();
  Manager()->NewGame();
  // Differs from the default 0, so finding it in the file proves that the live state was written.
  Manager()->GameState().Round = 4;
  _app->Quit();
  // These two are gone as soon as Quit returns; the instances checked further down are tested only
  // after the application is destroyed.
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(Localization::Instance(), nullptr);
  EXPECT_TRUE(AppSettings::IsApplicationQuitting());
  EXPECT_NE(Files::ReadAllText(Files::Join(_dataDir, "trial.json")).value_or("").find("\"Round\":4"), std::string::npos)
      << "the running game is saved on the way out";
  // Destroyed early to look at what remains; the reset in TearDown then finds an empty pointer and
  // does nothing.
  _app.reset();
  EXPECT_EQ(AppSettings::Instance(), nullptr);
  EXPECT_EQ(Core::SceneWrangler::Instance(), nullptr);
  EXPECT_EQ(Core::AppManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Quorvane::Testing
