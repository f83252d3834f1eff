#pragma once
// The app-wide playback service: 32 effect channels, 4 music channels with loop points and
// fade-outs, one shared music fade, and the master / music / effects volumes kept in step on every
// channel. It knows clips, not sound names; the libraries resolve names.
//
// The frame loop calls Update once per frame; that is where loop-out jumps and fades happen.
#include <array>
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace Quorvane::Engine {
class Application;
}

namespace Quorvane {

class AudioManager {
 public:
  enum class VolumeCategory : int { Music = 0, Effects = 1 };

  struct MusicSource {
    Engine::AudioSourcePtr source;
    float loopInTime = 0.0f;
    float loopOutTime = 0.0f;
    float fadeOutTime = 0.0f;
    bool loopWhileFading = false;
    bool ending = false;
  };

  static constexpr int SFX_CHANNELS = 32;
  static constexpr int MUSIC_SOURCES = 4;
  static constexpr const char* ObjectName = "AudioManager";

  // The output the channels are made on. Bound by the app at start-up, before first use; a manager
  // made without one gets a private silent (virtual) output so nothing that plays can crash.
  static void SetAudioSystem(Engine::AudioSystem* system);

  // The single manager, made on first use with the volumes of the app settings; none once the app
  // has begun to quit, so late callers during shutdown cannot bring it back.
  static AudioManager* Instance();
  // Ends the manager at the end of the run and marks the app as quitting.
  static void DestroyInstance();
  static bool IsApplicationQuitting();
  // Forgets the instance and the quitting mark (each test case starts a fresh run).
  static void ResetForTesting();

  // Every static below acts on Instance and does nothing (returning 0) when there is none.
  static void SetMasterVolume(float newVolume);
  static float GetMasterVolume();
  // Also cancels a running music fade.
  static void SetMusicVolume(float newVolume);
  static float GetMusicVolume();
  static void SetSoundEffectVolume(float newVolume);
  static float GetSoundEffectVolume();

  static void PlaySFX(const Engine::AudioClipPtr& toPlay, VolumeCategory volumeCategory);
  // Plays on the caller's own channel instead of one of the pool.
  static void PlaySFX(const Engine::AudioClipPtr& toPlay, const Engine::AudioSourcePtr& sourceObj,
                      VolumeCategory volumeCategory);
  static void CancelSFX(const Engine::AudioClipPtr& toPlay);

  // Loops the music from loopIn; loopIn..loopOut is the loop. With allowOverlay false a copy of the
  // clip that is already playing is kept (and rescued from a fade-out) instead of started again.
  static void PlayMusic(const Engine::AudioClipPtr& music, float loopIn, float loopOut, bool allowOverlay);
  static void ResumeMusic(const Engine::AudioClipPtr& music, float startPos, float loopIn, float loopOut,
                          bool allowOverlay);
  static void StopMusic(const Engine::AudioClipPtr& music, float fadeOut);
  static void StopMusic(float fadeOut);
  // Moves every playing music channel in a straight line to targetVolume (a music level, like
  // GetMusicVolume, scaled by the master volume) over fadeTime seconds.
  static void FadeMusic(float targetVolume, float fadeTime);
  static float GetMusicPos(const Engine::AudioClipPtr& music);

  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;
  ~AudioManager();

  // Instance properties with the same effects as the static setters.
  float MasterVolume() const { return _masterVolume; }
  void MasterVolume(float value);
  float MusicVolume() const { return _musicVolume; }
  void MusicVolume(float value);
  float SoundVolume() const { return _sfxVolume; }
  void SoundVolume(float value);

  // The instance side of the statics.
  // sourceObj null: a free channel of the pool; else the caller's channel (which may be empty).
  void PlayClip(const Engine::AudioClipPtr& toPlay, const Engine::AudioSourcePtr* sourceObj,
                VolumeCategory volumeCategory);
  void CancelClip(const Engine::AudioClipPtr& toPlay);
  void PlayMusicAt(const Engine::AudioClipPtr& music, float startTime, float loopInTime, float loopOutTime,
                   bool allowOverlay);
  // music null: every playing music channel.
  void StopMusicChannels(const Engine::AudioClipPtr* music, float fadeOut);
  void StartMusicFade(float targetVolume, float fadeTime);
  float MusicPosition(const Engine::AudioClipPtr& music) const;

  // The per-frame step: loop-out jumps, fade-outs and the shared music fade.
  void Update(float deltaTime);
  // Runs Update at the start of every frame of `app` (once per application), and keeps the app
  // from idling while music plays or fades, so loop points and fades are met on time.
  static void InstallFrameStep(Engine::Application& app);
  // Music is playing or the shared fade runs: the step has work in coming frames.
  bool NeedsFrames() const;

  const Engine::AudioSourcePtr& EffectChannel(int index) const { return sources[static_cast<std::size_t>(index)]; }
  const MusicSource& MusicChannel(int index) const { return musicSources[static_cast<std::size_t>(index)]; }
  bool IsMusicLevelEffect(const Engine::AudioSourcePtr& channel) const;
  float MusicFadeTimeLeft() const { return _musicFadeTime; }
  Engine::AudioSystem& System() { return *_system; }

 private:
  explicit AudioManager(Engine::AudioSystem* system);
  void ReapplyEffectVolumes();
  void ReapplyMusicVolumes();
  float EffectsLevel() const { return _masterVolume * _sfxVolume; }
  float MusicLevel() const { return _masterVolume * _musicVolume; }

  float _sfxVolume = 1.0f;
  float _musicVolume = 1.0f;
  float _masterVolume = 0.75f;
  std::array<Engine::AudioSourcePtr, SFX_CHANNELS> sources;
  std::array<MusicSource, MUSIC_SOURCES> musicSources;
  // A music level, scaled by the master volume when it is applied.
  float _musicFadeTargetVolume = 0.0f;
  float _musicFadeTime = 0.0f;
  // Keyed by address; the weak reference tells when a caller's own channel has gone.
  std::map<const Engine::AudioSource*, std::weak_ptr<Engine::AudioSource>> _musicLevelEffects;

  std::unique_ptr<Engine::AudioSystem> _ownSystem;
  Engine::AudioSystem* _system = nullptr;
};

}  // namespace Quorvane
