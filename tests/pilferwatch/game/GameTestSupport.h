#pragma once
// A fresh run for every case: its own data folder and settings, a virtual audio output with the
// audio manager on it, the shipped common strings and a thief-chase string context of the test's
// own. Frames are 1/64 s so sound waits land on exact frame counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"
#include "localization/Localization.h"
#include "pilferwatch/game/PilferwatchGameLifecycle.h"
#include "pilferwatch/model/CustomDifficultyManager.h"

namespace Quorvane::Pilferwatch::GameTest {

inline constexpr float Frame = 1.0f / 64.0f;
inline constexpr int ClipRate = 8000;
inline const std::string kAssets = QV_SOURCE_DIR "/assets";
inline const std::string kData = kAssets + "/pilferwatch/data";

inline std::string ReadAsset(const std::string& path) {
  auto text = Engine::Files::ReadAllText(path);
  EXPECT_TRUE(text.has_value()) << path;
  return text.value_or("");
}

// The shipped boards, named difficulties and escape paths.
inline PilferwatchContent ShippedContent() {
  PilferwatchContent content;
  content.Boards = BoardCatalogue({{"GAMEBOARD_STANDARD", ReadAsset(kData + "/boards/GAMEBOARD_STANDARD.json")},
                                   {"GAMEBOARD_CLASSIC", ReadAsset(kData + "/boards/GAMEBOARD_CLASSIC.json")}});
  content.DefaultDifficulties = StandardParameters::FromFolder(kData + "/parameters");
  content.CoopPathData = ReadAsset(kData + "/escape_paths.json");
  return content;
}

// A clip of constant level, `seconds` long.
inline Engine::AudioClipPtr Tone(const std::string& name, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * ClipRate + 0.5);
  return Engine::AudioClip::FromSamples(name, 1, ClipRate, std::vector<float>(frames, 0.25f));
}

// Keeps the saved game the way the game manager base does: one JSON file in the data folder.
class FileStateHost : public GameStateHost {
 public:
  PilferwatchGameState* GameState() override { return _state ? &*_state : nullptr; }
  void BeginNewGame() override {
    Engine::Files::Delete(Path());
    _state.emplace();
    SaveGame();
  }
  void SaveGame() override {
    ++Saves;
    if (_state) Engine::Files::WriteAllText(Path(), Engine::Json::ToText(*_state, true));
  }
  // Reads the save file, as resuming a game does.
  bool Load() {
    auto text = Engine::Files::ReadAllText(Path());
    if (!text) return false;
    _state = Engine::Json::FromText<PilferwatchGameState>(*text);
    return _state.has_value();
  }
  bool SaveExists() const { return Engine::Files::Exists(Path()); }
  // The state as the save file holds it now.
  std::optional<PilferwatchGameState> Saved() const {
    auto text = Engine::Files::ReadAllText(Path());
    if (!text) return std::nullopt;
    return Engine::Json::FromText<PilferwatchGameState>(*text);
  }
  // Read anew each time: fixtures make their host before they pick the test's data folder.
  static std::string Path() { return Engine::Paths::DataFolder() + "/Pilferwatch.json"; }
  int Saves = 0;

 private:
  std::optional<PilferwatchGameState> _state;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    _dataDir = (std::filesystem::temp_directory_path() / ("qv-pwgame-" + Engine::Uuid::NewText())).string();
    std::filesystem::create_directories(_dataDir);
    Engine::Paths::SetDataFolder(_dataDir);
    Engine::SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider([] { return std::vector<std::string>{"en-US"}; });
    Localization::ResetForTesting();
    Localization::SetCommonTablesFolder(kAssets + "/core/strings");
    AudioManager::ResetForTesting();
    _audio.Initialize(Engine::AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
    CustomDifficultyManager::DestroyInstance();
  }
  void TearDown() override {
    CustomDifficultyManager::DestroyInstance();
    AudioManager::ResetForTesting();
    AudioManager::SetAudioSystem(nullptr);
    Localization::ResetForTesting();
    AppSettings::SetPreferredLocalesProvider(nullptr);
    AppSettings::ResetForTesting();
    Engine::SettingsStore::ResetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
    Engine::Log::SetConsoleEnabled(true);
  }

  // Installs an English thief-chase table with these entries as the scene context.
  void UseStrings(const Entries& entries) {
    _strings = std::make_unique<LocalizationContext>("Pilferwatch");
    StringTable table;
    table.language = "English";
    for (const auto& [key, value] : entries) table.strings.push_back({key, value});
    _strings->AddTable(SystemLanguage::English, "English", {"Pilferwatch/English.json", Engine::Json::ToText(table)});
    Localization::Instance()->SetContext(_strings.get());
  }

  void Frames(int count, float dt = Frame) {
    for (int i = 0; i < count; ++i) {
      if (_library) _library->Update(dt);
      if (auto* manager = AudioManager::Instance()) manager->Update(dt);
      _audio.Update(dt);
    }
  }
  // Names of the clips started so far, in order, with the mixer time each started at.
  std::vector<std::pair<std::string, double>> Started() {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : _audio.Virtual()->Events()) {
      if (e.Kind == Engine::AudioEventKind::Start) out.emplace_back(e.Clip, e.Time);
    }
    return out;
  }
  std::vector<std::string> StartedNames() {
    std::vector<std::string> names;
    for (const auto& [name, time] : Started()) names.push_back(name);
    return names;
  }

  Engine::AudioSystem _audio;
  std::string _dataDir;
  std::unique_ptr<LocalizationContext> _strings;
  // Advanced by Frames when a test sets it.
  SoundLibrary* _library = nullptr;
};

}  // namespace Quorvane::Pilferwatch::GameTest
