/*
 * Builds process-wide state for one case, runs an application on it and puts the state back
 * afterwards. SetUp fixes folders, settings and services first, then registers the scenes and
 * creates the application, whose load and unload events are recorded with their time. The helpers
 * drive a transition frame by frame and return samples of the cover, so tests can compare its
 * fades with the recorded events. Time is unscaled engine time throughout, which makes samples and
 * events directly comparable.
 */
#pragma once
// A fresh app run for each case: temp data and streaming-assets folders, the real "Core" scene
// and a "Hub" and a "Trial" game scene of the test's own, on the headless backend's manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "core/Bootstrap.h"
#include "core/GameManager.h"
#include "core/SceneWrangler.h"
#include "corescene/CoreScene.h"
#include "corescene/SceneStrings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "engine/content/ContentBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace Quorvane::Testing {

struct TrialState {
  int Round = 0;
  // The quit test searches the save file for this field by name.
  QV_FIELDS(Round)
};

class TrialManager final : public GameManager<TrialState> {
 public:
  explicit TrialManager(::Quorvane::GameInfo info) : GameManager(std::move(info)) {}
};

// What the game scene found in the active bundle when it was built.
struct TrialSceneLog {
  bool SawBundle = false;
  std::string BundleText;
};
// Written by the Trial scene's builder and cleared in SetUp. Being inline, it is one object for
// all test files that include this header.
inline TrialSceneLog g_trialScene;

// The scene and bundle names must match what SetUp registers and writes, or a launch fails. Tests
// also compare the wrangler's active game with a fresh copy of this value.
inline GameInfo TrialInfo() {
  GameInfo info;
  info.SceneName = "Trial";
  info.AssetBundleName = "trial";
  info.SaveFile = "trial.json";
  return info;
}

class CoreSceneTest : public ::testing::Test {
 protected:
  // Events and fades land on frame boundaries, so the timing checks allow a few of these steps as
  // slack.
  static constexpr double FrameStep = 1.0 / 60.0;
  // SetUp passes both fade times to the core scene settings, and the tests measure against the
  // same constants.
  static constexpr float FadeIn = 0.25f;
  static constexpr float FadeOut = 0.25f;

  struct SceneEvent {
    std::string What;  // "load Trial", "unload Hub"
    double At;
  };

  // Folders, settings and service statics come before the application and its first scene, so
  // whatever reads them during a load finds this case's values and nothing left by the previous
  // case.
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    // A new id for each run keeps cases from reading each other's files, also when several test
    // processes run at once.
    const auto root = std::filesystem::temp_directory_path() / ("qv-coresvc-" + Engine::Uuid::NewText());
    _root = root.string();
    _dataDir = (root / "data").string();
    _assetsDir = (root / "StreamingAssets").string();
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "StreamingAssets" / "AssetBundles");
    Engine::Paths::SetDataFolder(_dataDir);
    Engine::Paths::SetStreamingAssetsFolder(_assetsDir);
    Localization::SetCommonTablesFolder(std::string(QV_SOURCE_DIR) + "/assets/core/strings");
    Engine::SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    // A fixed locale keeps the start language independent of the machine; the tests expect English
    // texts.
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Localization::ResetForTesting();
    AudioManager::ResetForTesting();
    // The manager gets a plain pointer to this member, so TearDown has to take it back before the
    // fixture is destroyed.
    _audio.Initialize(Engine::AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
    g_trialScene = {};

    WriteBundle("trial", TrialBundleFiles());
    // Only the fades are replaced. The minimum hold keeps its default, which the transition tests
    // measure.
    Core::SceneWrangler::Settings settings;
    settings.InterstitialFadeInTime = FadeIn;
    settings.InterstitialFadeOutTime = FadeOut;
    Core::SetCoreSceneSettings(settings);

    Core::RegisterCoreScene();
    Engine::SceneManager::Register("Hub", [](Engine::Scene& scene) {
      Engine::Object::Create("Hub", scene)->AddComponent<Core::Bootstrap>();
    });
    Engine::SceneManager::Register("Trial", [](Engine::Scene& scene) {
      Engine::Object* root = Engine::Object::Create("Trial", scene);
      root->AddComponent<Core::Bootstrap>();
      root->AddComponent<TrialManager>(TrialInfo());
      // A game scene builds from the bundle the loader holds for it.
      if (auto* wrangler = Core::SceneWrangler::Instance(); wrangler && wrangler->ActiveBundle()) {
        // This part runs only when a wrangler exists and holds a bundle. Otherwise the scene is
        // still built, but without SceneStrings and with SawBundle left false.
        const Engine::ContentBundle& bundle = *wrangler->ActiveBundle();
        g_trialScene.SawBundle = true;
        g_trialScene.BundleText = std::string(bundle.Bytes("data/greeting.txt").value_or(""));
        root->AddComponent<Core::SceneStrings>(Core::SceneStrings::FromBundle(bundle, "Trial"));
      }
      // A child of the root, so tests find it under the path Trial/Title.
      UI::LocalizedText::AddTo(*Engine::Object::Create("Title", root), "TRIAL_TITLE");
    });

    _backend = std::make_unique<Engine::HeadlessBackend>();
    _app = std::make_unique<Engine::Application>(_backend.get());
    // Attached before any scene loads, so the opening loads are recorded too; tests that look only
    // at a transition clear the list first.
    _app->Scenes().SceneLoaded.AddListener(
        [this](Engine::Scene* s) { _events.push_back({"load " + s->Name(), Engine::Time::UnscaledTime()}); });
    _app->Scenes().SceneUnloaded.AddListener(
        [this](const std::string& n) { _events.push_back({"unload " + n, Engine::Time::UnscaledTime()}); });
  }

  // The application goes first because it holds a raw pointer to the backend. The service statics
  // are reset only after that, when no scene is running on them any more.
  void TearDown() override {
    _app.reset();
    _backend.reset();
    AudioManager::ResetForTesting();
    AudioManager::SetAudioSystem(nullptr);
    Localization::ResetForTesting();
    Localization::SetCommonTablesFolder({});
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider(nullptr);
    Engine::SettingsStore::ResetInstance();
    Core::SetCoreSceneSettings({});
    // The overload with an error code does not throw, so a file that cannot be deleted does not
    // fail the case.
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
    Engine::Log::SetConsoleEnabled(true);
  }

  static std::map<std::string, std::string> TrialBundleFiles() {
    return {{"data/greeting.txt", "hello from the bundle"},
            {"strings/English.json", R"({"language":"English","strings":[{"key":"TRIAL_TITLE","value":"Trial run"}]})"},
            {"strings/German.json", R"({"language":"German","strings":[{"key":"TRIAL_TITLE","value":"Probelauf"}]})"}};
  }
  void WriteBundle(const std::string& name, const std::map<std::string, std::string>& files) {
    // A failed ASSERT leaves only this function; the caller carries on with the failure recorded.
    ASSERT_TRUE(Engine::Files::WriteAllText(BundlePath(name), Engine::ContentBundle::PackEntries(files)));
  }
  std::string BundlePath(const std::string& name) const {
    return _assetsDir + "/AssetBundles/" + name;
  }

  // Usable only while the core scene is loaded, since the result is a reference to the wrangler's
  // single instance.
  Core::SceneWrangler& Wrangler() {
    Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
    EXPECT_NE(wrangler, nullptr);
    return *wrangler;
  }
  Engine::CanvasGroup& Cover() { return *Wrangler().Cover(); }

  // One sample of the cover per frame while the transition runs, then until the cover is gone.
  struct CoverSample {
    double At;
    float Alpha;
    bool Visible;
  };
  // Runs at least until both the transition and the cover have ended, and returns no samples if
  // neither is active at the call. The frame limit turns a stuck transition into a failed check
  // instead of a test that hangs.
  std::vector<CoverSample> RunTransition(int maxFrames = 2000) {
    std::vector<CoverSample> samples;
    int frames = 0;
    while ((Wrangler().IsTransitioning() || Wrangler().IsCoverVisible()) && frames++ < maxFrames) {
      _app->RunFrame();
      samples.push_back({Engine::Time::UnscaledTime(), Cover().Alpha(), Wrangler().IsCoverVisible()});
    }
    EXPECT_LT(frames, maxFrames) << "the transition never ended";
    return samples;
  }
  // When the cover began to fade out: the first sample below full after it had been full.
  static double FadeOutStart(const std::vector<CoverSample>& samples) {
    // Nothing counts until the cover has been full once, so the rising values of the fade-in are
    // not taken for a fade-out. Alphas 0.5, 1, 1, 0.9 give the time of the third sample, the last
    // full one. The result is -1 if the cover never fills or never drops again.
    bool full = false;
    for (size_t i = 0; i < samples.size(); ++i) {
      if (samples[i].Alpha >= 1.0f) full = true;
      if (full && samples[i].Alpha < 1.0f) return i == 0 ? samples[i].At : samples[i - 1].At;
    }
    return -1;
  }
  // Gives the first match, or -1 when there is none. As -1 is less than any real time, a missing
  // event could pass an upper bound, so check that the event exists first.
  double EventTime(const std::string& what) const {
    for (const auto& e : _events) {
      if (e.What == what) return e.At;
    }
    return -1;
  }
  int EventIndex(const std::string& what) const {
    for (size_t i = 0; i < _events.size(); ++i) {
      if (_events[i].What == what) return static_cast<int>(i);
    }
    return -1;
  }

  std::string _root, _dataDir, _assetsDir;
  // Members are destroyed in reverse order, so the audio system outlives the backend and the
  // application declared after it.
  Engine::AudioSystem _audio;
  std::unique_ptr<Engine::HeadlessBackend> _backend;
  std::unique_ptr<Engine::Application> _app;
  std::vector<SceneEvent> _events;
};

}  // namespace Quorvane::Testing
