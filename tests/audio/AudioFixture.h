#pragma once
// A fresh run for every case: its own data folder, app settings read from it, a virtual output,
// and a manager made on it. Frames are 1/64 s so waits and fades land on exact frame counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"

namespace Quorvane::AudioTest {

inline constexpr float Frame = 1.0f / 64.0f;
inline constexpr int ClipRate = 8000;

// A clip of constant level, `seconds` long at ClipRate.
inline Engine::AudioClipPtr Tone(const std::string& name, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * ClipRate + 0.5);
  return Engine::AudioClip::FromSamples(name, 1, ClipRate, std::vector<float>(frames, 0.25f));
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetConsoleEnabled(false);
    _dataDir = (std::filesystem::temp_directory_path() / ("qv-audiomgr-" + Engine::Uuid::NewText())).string();
    std::filesystem::create_directories(_dataDir);
    Engine::Paths::SetDataFolder(_dataDir);
    Engine::SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    AudioManager::ResetForTesting();
    _audio.Initialize(Engine::AudioBackendKind::Virtual);
    AudioManager::SetAudioSystem(&_audio);
  }
  void TearDown() override {
    AudioManager::ResetForTesting();
    AudioManager::SetAudioSystem(nullptr);
    AppSettings::ResetForTesting();
    Engine::SettingsStore::ResetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
    Engine::Log::SetConsoleEnabled(true);
  }

  // A manager with round volumes, so expected levels are easy to read.
  AudioManager& Manager(float master = 1.0f, float music = 1.0f, float effects = 1.0f) {
    AudioManager* manager = AudioManager::Instance();
    manager->MasterVolume(master);
    manager->MusicVolume(music);
    manager->SoundVolume(effects);
    return *manager;
  }

  // One frame of the app: the manager's step, then the output moves on by the same time.
  void Frames(int count, float dt = Frame) {
    for (int i = 0; i < count; ++i) {
      if (auto* manager = AudioManager::Instance()) manager->Update(dt);
      _audio.Update(dt);
    }
  }

  std::vector<Engine::PlayingSound> Playing() { return _audio.Virtual()->PlayingNow(); }
  bool IsSounding(const std::string& clip) {
    const auto now = Playing();
    return std::any_of(now.begin(), now.end(), [&](const auto& p) { return p.Clip == clip && !p.Paused; });
  }
  int CountSounding(const std::string& clip) {
    const auto now = Playing();
    return static_cast<int>(std::count_if(now.begin(), now.end(), [&](const auto& p) { return p.Clip == clip; }));
  }
  std::vector<Engine::AudioEvent> Events(Engine::AudioEventKind kind) {
    std::vector<Engine::AudioEvent> out;
    for (const auto& e : _audio.Virtual()->Events()) {
      if (e.Kind == kind) out.push_back(e);
    }
    return out;
  }

  Engine::AudioSystem _audio;
  std::string _dataDir;
};

}  // namespace Quorvane::AudioTest
