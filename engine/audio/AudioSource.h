#pragma once
// One playback channel of the mixer. Made by Mixer::CreateSource; every call is safe against the
// device thread because it takes the mixer's lock.
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Quorvane::Engine {

class Mixer;

class AudioSource {
 public:
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::string& Name() const { return _name; }

  // Giving a clip stops the source and rewinds it; null clears it.
  void SetClip(AudioClipPtr clip);
  AudioClipPtr Clip() const;

  // Position in seconds within the clip. Setting it is a seek, clamped to [0, clip length].
  double Time() const;
  void SetTime(double seconds);

  // 0..1; values outside are clamped. A change while playing glides over Mixer::VolumeRampFrames.
  float Volume() const;
  void SetVolume(float volume);
  // Playback speed factor, 1 = normal; clamped to [1/64, 64].
  float Pitch() const;
  void SetPitch(float pitch);
  // Whole-clip loop: at the end play continues from the start.
  bool Loop() const;
  void SetLoop(bool loop);

  // Plays from Time(); a source that is already playing restarts from the start.
  // Nothing happens without a clip or with an empty one.
  void Play();
  // Stops and rewinds to 0.
  void Stop();
  // Holds the position; isPlaying is false while paused.
  void Pause();
  void UnPause();

  bool IsPlaying() const;
  bool IsPaused() const;

  // Every field read under one lock, for callers that need them consistent with each other.
  struct State {
    AudioClipPtr Clip;
    double Time = 0.0;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    bool Playing = false;
    bool Paused = false;
  };
  State Snapshot() const;

 private:
  friend class Mixer;
  AudioSource(Mixer* mixer, std::string name) : _mixer(mixer), _name(std::move(name)) {}
  ~AudioSource() = default;
  double TimeLocked() const;
  std::unique_lock<std::mutex> Guard() const;

  Mixer* _mixer;  // null once the mixer is gone
  std::string _name;
  AudioClipPtr _clip;
  double _position = 0.0;  // in clip frames, fractional
  float _volume = 1.0f;
  float _gain = 1.0f;  // the volume the mixer applies now, gliding towards _volume
  int _rampLeft = 0;   // output frames left of that glide
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playing = false;
  bool _paused = false;
};

using AudioSourcePtr = std::shared_ptr<AudioSource>;

}  // namespace Quorvane::Engine
