#include "corescene/CoreServices.h"

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "localization/Localization.h"

namespace Quorvane::Core {

using namespace Engine;

// ---- AppSettingsService ----

void AppSettingsService::Awake() { AppSettings::Instance(); }

// The settings stay readable until the scene goes, for the other services' last steps.
void AppSettingsService::OnApplicationQuit() { AppSettings::MarkApplicationQuitting(); }

void AppSettingsService::OnDestroy() { AppSettings::DestroyInstance(); }

// ---- LocalizationService ----

void LocalizationService::Awake() { Localization::Instance(); }

void LocalizationService::OnApplicationQuit() { Localization::DestroyInstance(); }

void LocalizationService::OnDestroy() { Localization::DestroyInstance(); }

// ---- AudioManagerService ----

void AudioManagerService::Awake() {
  AudioManager::Instance();
  // The manager's own frame step (once per application, whoever asks first), so loop points and
  // fades are met every frame and the window does not idle while music plays.
  if (Application* app = Application::Current()) AudioManager::InstallFrameStep(*app);
  GameManagerBase::SetMusicStopper([](float fadeOut) { AudioManager::StopMusic(fadeOut); });
}

void AudioManagerService::OnApplicationQuit() {
  GameManagerBase::SetMusicStopper(nullptr);
  AudioManager::DestroyInstance();
}

void AudioManagerService::OnDestroy() {
  GameManagerBase::SetMusicStopper(nullptr);
  AudioManager::DestroyInstance();
}

}  // namespace Quorvane::Core
