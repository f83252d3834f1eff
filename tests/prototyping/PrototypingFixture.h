/*
 * Builds a complete app around the prototype scene for each test and drives it frame by frame.
 * SetUp points the global services at a temporary folder, resets them, and then creates the
 * backend, the app and the two scenes; TearDown undoes this from the app downwards. Tests inject
 * touches, advance the clock through the frame helpers, and read the result from the page or from
 * the recorded audio events.
 */
#pragma once
// A fresh app run per case with the real "Core" and "Prototyping" scenes on the headless
// backend's manual clock and the virtual audio output; fingers are injected touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "corescene/CoreScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "localization/Localization.h"
#include "prototyping/PrototypingGameManager.h"
#include "prototyping/PrototypingScene.h"
#include "prototyping/TwelveStep.h"

namespace Quorvane::Prototyping::Testing {

class PrototypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    // The random name gives each case its own folder, so saved settings cannot carry over between
    // cases or parallel runs.
    const auto root = std::filesystem::temp_directory_path() / ("qv-proto-" + Engine::Uuid::NewText());
    _root = root.string();
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "StreamingAssets");
    Engine::Paths::SetDataFolder((root / "data").string());
    // No packed bundle there: the scene reads the source folder.
    Engine::Paths::SetStreamingAssetsFolder((root / "StreamingAssets").string());
    Localization::SetCommonTablesFolder(std::string(QV_SOURCE_DIR) + "/assets/core/strings");
    // Reset only after the data folder is set, so the next use of the store starts from the new
    // folder.
    Engine::SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Localization::ResetForTesting();
    AudioManager::ResetForTesting();
    _audio.Initialize(Engine::AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
    Engine::Random::Seed(Seed());

    Core::RegisterCoreScene();
    RegisterPrototypingScene();
    _backend = std::make_unique<Engine::HeadlessBackend>(Options());
    Engine::Backend::SetCurrent(_backend.get());
    _app = std::make_unique<Engine::Application>(_backend.get());
    // Sound advances by the app's own frame time, so a clip ends after a number of frames and not
    // after real seconds.
    _app->AddPhaseHandler(Engine::FramePhase::Audio, [this] { _audio.Update(_app->UnscaledDeltaTime()); });
    // The core scene goes first, before the game scene that is made active. A fatal failure in
    // SetUp skips the test body, but TearDown still runs.
    ASSERT_NE(_app->Scenes().LoadScene(Core::CoreSceneName), nullptr);
    Engine::Scene* scene = _app->Scenes().LoadScene(PrototypingSceneName);
    ASSERT_NE(scene, nullptr);
    _app->Scenes().SetActiveScene(scene);
    Frames(2);
    ASSERT_NE(Page(), nullptr);
  }

  void TearDown() override {
    // The app holds a raw pointer to the backend and must go first; the current backend is then
    // cleared before the object is freed.
    _app.reset();
    Engine::Backend::SetCurrent(nullptr);
    _backend.reset();
    AudioManager::ResetForTesting();
    AudioManager::SetAudioSystem(nullptr);
    Localization::ResetForTesting();
    Localization::SetCommonTablesFolder({});
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider(nullptr);
    Engine::SettingsStore::ResetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
    Engine::Log::SetConsoleEnabled(true);
  }

  // SetUp calls this, not the constructor, so an override in a derived fixture takes effect.
  virtual Engine::HeadlessOptions Options() const { return {}; }
  virtual uint64_t Seed() const { return 1234; }

  // Null once the scene is unloaded. Mode() does not check for that and needs a loaded page.
  TwelveStep* Page() const {
    Engine::Scene* scene = _app->Scenes().GetScene(PrototypingSceneName);
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots()) {
      if (Engine::Object* page = root->FindDeep("TwelveStep")) return page->GetComponent<TwelveStep>();
    }
    return nullptr;
  }
  TwelveStep::Mode Mode() const { return Page()->CurrentMode(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) _app->RunFrame();
  }
  // Runs frames for `seconds` of the manual clock.
  void Wait(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one frame too many.
    const double until = Engine::Time::Now() + seconds - 1e-9;
    while (Engine::Time::Now() < until) _app->RunFrame();
  }
  // Runs frames until `done` holds; false after `limit` seconds.
  template <class F>
  bool RunUntil(F done, double limit = 30) {
    const double until = Engine::Time::Now() + limit;
    // The condition is tested before the first frame, so one that already holds runs no frames.
    while (!done()) {
      if (Engine::Time::Now() > until) return false;
      _app->RunFrame();
    }
    return true;
  }

  // A finger at a free spot in the middle band of the screen (away from the buttons).
  static Engine::Vec2 Spot(int finger) { return {200.0f + 150.0f * static_cast<float>(finger % 5), 960.0f}; }
  // Pointer ids are the finger number plus one. Fingers 0 to 4 stand at x 200 to 800 in steps of
  // 150; finger 5 is back at 200 but keeps its own id, 6. No frame runs here, so the caller must
  // run one.
  void Down(int finger) { _backend->InjectPointer(Engine::InputEventType::PointerDown, finger + 1, Spot(finger)); }
  void Up(int finger) { _backend->InjectPointer(Engine::InputEventType::PointerUp, finger + 1, Spot(finger)); }
  void Move(int finger, float dx) {
    Engine::Vec2 at = Spot(finger);
    // The offset counts from the finger's spot, not from its last position: Move(0, 30) twice
    // leaves it at 230.
    at.X += dx;
    _backend->InjectPointer(Engine::InputEventType::PointerMove, finger + 1, at);
  }
  // Fingers 0..n-1 down in one frame.
  void PutDown(int n) {
    for (int i = 0; i < n; ++i) Down(i);
    _app->RunFrame();
  }

  int CountAudio(Engine::AudioEventKind kind, const std::string& clip) {
    int n = 0;
    // Counts recorded events, not sounds playing now, so a restarted clip shows up as a second
    // Start.
    for (const auto& e : _audio.Virtual()->Events()) {
      if (e.Kind == kind && e.Clip == clip) ++n;
    }
    return n;
  }

  std::string _root;
  // Declared before the app, so it is destroyed after it; the app's audio handler uses this
  // object.
  Engine::AudioSystem _audio;
  std::unique_ptr<Engine::HeadlessBackend> _backend;
  std::unique_ptr<Engine::Application> _app;
};

}  // namespace Quorvane::Prototyping::Testing
