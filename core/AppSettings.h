#pragma once
// The five app-wide settings (captions, language, three volumes), kept in the engine's settings
// store. It only stores values; the audio and language services and the settings pages apply them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SystemLanguage.h"

namespace Quorvane {

class AppSettings {
 public:
  static constexpr const char* ClosedCaptionsKey = "Quorvane.UsedClosedCaptions";
  static constexpr const char* LanguageKey = "Lang";
  static constexpr const char* MasterVolumeKey = "Master Volume";
  static constexpr const char* MusicVolumeKey = "Music Volume";
  static constexpr const char* SoundEffectVolumeKey = "SFX Volume";

  static constexpr float DefaultMasterVolume = 1.0f;
  static constexpr float DefaultMusicVolume = 0.15f;
  static constexpr float DefaultSoundEffectVolume = 0.75f;

  // The single instance, made and read from the store on first use; none once the app has
  // begun to quit, so late callers during shutdown cannot bring it back.
  static AppSettings* Instance();
  // Ends the instance at the end of the run and marks the app as quitting.
  static void DestroyInstance();
  // For the app's quit path when the instance should stay readable until it is destroyed.
  static void MarkApplicationQuitting();
  static bool IsApplicationQuitting();
  // Forgets the instance and the quitting mark (tests start each case from a fresh run).
  static void ResetForTesting();

  // The system's preferred locale codes, most preferred first ("de-DE", "fr"). The platform
  // backend installs its own; without one the device language is English.
  using PreferredLocalesProvider = std::function<std::vector<std::string>()>;
  static void SetPreferredLocalesProvider(PreferredLocalesProvider provider);
  static SystemLanguage DeviceLanguage();

  // Until the creation step has read the store, the fields hold these start values.
  AppSettings() = default;
  AppSettings(const AppSettings&) = delete;
  AppSettings& operator=(const AppSettings&) = delete;

  // The creation step: replaces all five values with the stored ones (or their defaults).
  void Awake();

  bool UseClosedCaptions() const { return _useClosedCaptions; }
  // Writes and saves only when the value changes.
  void SetUseClosedCaptions(bool value);
  SystemLanguage Language() const { return _language; }
  void SetLanguage(SystemLanguage value);
  // Volumes are 0..1; callers keep them in range.
  float MasterVolume() const { return _masterVolume; }
  void SetMasterVolume(float value);
  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float value);
  float SoundEffectVolume() const { return _soundEffectVolume; }
  void SetSoundEffectVolume(float value);

 private:
  bool _useClosedCaptions = true;
  SystemLanguage _language = SystemLanguage::English;
  float _masterVolume = DefaultMasterVolume;
  float _musicVolume = DefaultMusicVolume;
  float _soundEffectVolume = DefaultSoundEffectVolume;
};

}  // namespace Quorvane
