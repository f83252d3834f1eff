#pragma once
// Sums every playing source into float stereo at the output rate. The device callback and the
// main thread meet behind the one mutex here; sources take it for every call.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioSource.h"

namespace Quorvane::Engine {

class Mixer {
 public:
  static constexpr int DefaultRate = 48000;
  // Below this level samples pass unchanged; above it they bend smoothly towards full scale.
  static constexpr float SoftClipKnee = 0.8f;
  // A volume change on a playing source is spread over this many output frames (5 ms at 48 kHz).
  static constexpr int VolumeRampFrames = 240;

  explicit Mixer(int outputRate = DefaultRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The source stays registered until the last reference to it goes.
  AudioSourcePtr CreateSource(std::string name = {});
  std::size_t SourceCount() const;

  int OutputRate() const;
  // For the device to announce the rate it was granted; playing positions are kept.
  void SetOutputRate(int rate);

  float MasterGain() const;
  void SetMasterGain(float gain);

  // Writes `frames` interleaved stereo frames into out (2 * frames floats) and advances every
  // playing source. This is the device callback's entry point.
  void Mix(float* out, int frames);

  // Seconds of output mixed since the mixer was made.
  double Clock() const;

  // The event log is off until someone asks for it (the virtual device does). It keeps the most
  // recent MaxEvents entries so a long headless run cannot grow it without bound.
  static constexpr std::size_t MaxEvents = 100000;
  void SetRecordEvents(bool record);
  std::vector<AudioEvent> Events() const;
  void ClearEvents();

  std::vector<PlayingSound> PlayingNow() const;

  // The clipping curve applied to every summed sample.
  static float SoftClip(float x);

 private:
  friend class AudioSource;
  void RecordLocked(AudioEventKind kind, const AudioSource& source, double from, double to, bool atEnd = false,
                    double clockOffset = 0.0);
  void Unregister(AudioSource* source);
  void MixSourceLocked(AudioSource& source, float* out, int frames);

  mutable std::mutex _mutex;
  std::vector<AudioSource*> _sources;
  int _rate;
  float _master = 1.0f;
  double _clock = 0.0;
  bool _record = false;
  std::vector<AudioEvent> _events;
  int _unnamed = 0;
};

}  // namespace Quorvane::Engine
