/*
 * Provides the shared ground for tests that run the hub or overlays in a whole application. SetUp
 * first points the process-wide services at a temp folder and virtual audio, then builds backend,
 * application, host and driver, each on the one before; TearDown goes the other way. SetUp loads
 * no scene, so a test calls StartHubAlone or loads its own. Scene loads and unloads are recorded
 * by name from the start, so tests can count them.
 */
#pragma once
// A fresh app run per case on the headless backend: temp data folder, the real "Core" and "Hub"
// scenes, and a stand-in for each game scene that is not built yet, so the hub has tiles to show
// and launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Scenes.h"
#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "core/Bootstrap.h"
#include "core/SceneWrangler.h"
#include "corescene/CoreScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/automation/EngineHost.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Text.h"
#include "hub/HubOverlayId.h"
#include "hub/HubScreenManager.h"
#include "localization/Localization.h"
#include "ui/OverlayManager.h"

namespace Quorvane::Testing {

// Registers a plain game scene under `name` unless the app has a real one.
inline void RegisterStandInScene(const std::string& name) {
  if (Engine::SceneManager::IsRegistered(name)) return;
  // The name is captured by value, because the builder is kept and runs later, when the caller's
  // string may be gone.
  Engine::SceneManager::Register(name, [name](Engine::Scene& scene) {
    Engine::Object* root = Engine::Object::Create(name + "StandIn", scene);
    root->AddComponent<Core::Bootstrap>();
    root->AddComponent<Engine::Text>(name);
  });
}

// Base class for the tests. Members are protected so that derived fixtures can extend SetUp and
// use the driver and the application directly.
class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    _root = (std::filesystem::temp_directory_path() / ("qv-hub-" + Engine::Uuid::NewText())).string();
    _dataDir = _root + "/data";
    std::filesystem::create_directories(_dataDir);
    Engine::Paths::SetDataFolder(_dataDir);
    Engine::Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    // The common string tables come from the source tree; TearDown sets the folder back to empty.
    Localization::SetCommonTablesFolder(std::string(QV_SOURCE_DIR) + "/assets/core/strings");
    Engine::SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Localization::ResetForTesting();
    AudioManager::ResetForTesting();
    _audio.Initialize(Engine::AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
    // Default settings for the core scene, so that values set by an earlier test do not carry
    // over.
    Core::SetCoreSceneSettings({});
    App::RegisterScenes();
    RegisterStandInScene("Pilferwatch");
    RegisterStandInScene("Prototyping");
    _backend = std::make_unique<Engine::HeadlessBackend>();
    Engine::Backend::SetCurrent(_backend.get());
    _app = std::make_unique<Engine::Application>(_backend.get());
    App::InstallEngineServices(*_app);
    // Both listeners are attached before any scene is loaded, so the lists also contain the first
    // one. They capture this fixture, which outlives the application.
    _app->Scenes().SceneLoaded.AddListener([this](Engine::Scene* s) { _loads.push_back(s->Name()); });
    _app->Scenes().SceneUnloaded.AddListener([this](const std::string& n) { _unloads.push_back(n); });
    _host = std::make_unique<Engine::Automation::EngineHost>(*_app);
    _driver = std::make_unique<Engine::Automation::Driver>(*_host);
  }

  void TearDown() override {
    _driver.reset();
    _host.reset();
    _app.reset();
    Engine::Backend::SetCurrent(nullptr);
    _backend.reset();
    AudioManager::ResetForTesting();
    // The manager lets go of the audio system before it is shut down, so it keeps no pointer to a
    // stopped system.
    AudioManager::SetAudioSystem(nullptr);
    _audio.Shutdown();
    Localization::ResetForTesting();
    Localization::SetCommonTablesFolder({});
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider(nullptr);
    Engine::SettingsStore::ResetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
    Engine::Log::SetConsoleEnabled(true);
  }

  // The hub as the first and only scene, which brings the core along; settled after its fades.
  void StartHubAlone() {
    ASSERT_NE(_app->Scenes().LoadScene("Hub"), nullptr);
    _app->RunFrame();
    ASSERT_TRUE(_driver->Wait(0.5).Ok);
  }

  int Count(const std::vector<std::string>& names, const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  UI::OverlayManager& Overlays() {
    UI::OverlayManager* overlays = UI::OverlayManager::Instance();
    EXPECT_NE(overlays, nullptr);
    return *overlays;
  }

  // When the node or its text is missing, the result names the path, so a failed comparison tells
  // where it looked.
  std::string TextAt(const std::string& path) {
    auto node = _driver->Find(path);
    return node && node->Text ? *node->Text : std::string("<no text at " + path + ">");
  }

  // Reports the driver's reason on failure and lets the test go on, unlike the ASSERT checks.
  void Expect(const Engine::Automation::Result& result) { EXPECT_TRUE(result.Ok) << result.Reason; }

  std::string _root;
  std::string _dataDir;
  Engine::AudioSystem _audio;
  std::unique_ptr<Engine::HeadlessBackend> _backend;
  std::unique_ptr<Engine::Application> _app;
  std::unique_ptr<Engine::Automation::EngineHost> _host;
  std::unique_ptr<Engine::Automation::Driver> _driver;
  std::vector<std::string> _loads;
  std::vector<std::string> _unloads;
};

}  // namespace Quorvane::Testing
