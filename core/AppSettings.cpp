/*
 * Creates the settings object on first request, fills it from the settings store, and has the
 * setters write back and save at once. The instance, the quitting flag and the locale provider
 * share one static state. The provider must be installed before the first Instance() call to
 * affect the starting language, since Awake asks for the device language only then.
 */
#include "core/AppSettings.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"

namespace Quorvane {
namespace {

using Engine::Log;
using Engine::SettingsStore;

struct InstanceState {
  std::unique_ptr<AppSettings> Instance;
  bool ApplicationIsQuitting = false;
  AppSettings::PreferredLocalesProvider LocalesProvider;
};

InstanceState& State() {
  static InstanceState state;
  return state;
}

}  // namespace

AppSettings* AppSettings::Instance() {
  auto& state = State();
  if (!state.Instance && !state.ApplicationIsQuitting) {
    state.Instance = std::make_unique<AppSettings>();
    // The pointer is already stored when Awake runs, so a nested Instance() call would get this
    // object and not make a second.
    state.Instance->Awake();
  }
  return state.Instance.get();
}

void AppSettings::DestroyInstance() {
  auto& state = State();
  // The flag is set before the reset, so a request during or after the teardown cannot create a
  // new instance.
  state.ApplicationIsQuitting = true;
  state.Instance.reset();
}

void AppSettings::MarkApplicationQuitting() { State().ApplicationIsQuitting = true; }

bool AppSettings::IsApplicationQuitting() { return State().ApplicationIsQuitting; }

void AppSettings::ResetForTesting() {
  auto& state = State();
  // The locale provider is kept, so a test that installed one must replace it itself.
  state.Instance.reset();
  state.ApplicationIsQuitting = false;
}

void AppSettings::SetPreferredLocalesProvider(PreferredLocalesProvider provider) {
  State().LocalesProvider = std::move(provider);
}

SystemLanguage AppSettings::DeviceLanguage() {
  const auto& provider = State().LocalesProvider;
  if (!provider) return FallbackLanguage;
  return LanguageFromPreferredLocales(provider());
}

void AppSettings::Awake() {
  auto& store = SettingsStore::Instance();
  // A missing key reads as 0, so captions are off on a first run although the field starts as
  // true.
  _useClosedCaptions = store.GetInt(ClosedCaptionsKey, 0) != 0;

  const SystemLanguage device = DeviceLanguage();
  // With nothing stored, the device language is used but not written back, so the app keeps
  // following the device until SetLanguage is called.
  const std::string stored = store.GetString(LanguageKey, LanguageName(device));
  if (auto parsed = ParseLanguage(stored)) {
    _language = *parsed;
  } else {
    // A hand-edited or foreign settings file must not leave the app without a language.
    Log::Warning("Stored language '{0}' is not a language name; using the device language {1}", stored,
                 LanguageName(device));
    _language = device;
  }

  _masterVolume = store.GetFloat(MasterVolumeKey, DefaultMasterVolume);
  _musicVolume = store.GetFloat(MusicVolumeKey, DefaultMusicVolume);
  _soundEffectVolume = store.GetFloat(SoundEffectVolumeKey, DefaultSoundEffectVolume);
}

void AppSettings::SetUseClosedCaptions(bool value) {
  if (value == _useClosedCaptions) return;
  _useClosedCaptions = value;
  auto& store = SettingsStore::Instance();
  store.SetInt(ClosedCaptionsKey, value ? 1 : 0);
  store.Save();
}

void AppSettings::SetLanguage(SystemLanguage value) {
  _language = value;
  auto& store = SettingsStore::Instance();
  store.SetString(LanguageKey, LanguageName(value));
  store.Save();
}

void AppSettings::SetMasterVolume(float value) {
  _masterVolume = value;
  auto& store = SettingsStore::Instance();
  store.SetFloat(MasterVolumeKey, value);
  store.Save();
}

void AppSettings::SetMusicVolume(float value) {
  _musicVolume = value;
  auto& store = SettingsStore::Instance();
  store.SetFloat(MusicVolumeKey, value);
  store.Save();
}

void AppSettings::SetSoundEffectVolume(float value) {
  _soundEffectVolume = value;
  auto& store = SettingsStore::Instance();
  store.SetFloat(SoundEffectVolumeKey, value);
  store.Save();
}

}  // namespace Quorvane
