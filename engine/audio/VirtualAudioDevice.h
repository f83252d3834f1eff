#pragma once
// The headless output: no device, the mixer advances only when told to, and everything that
// starts, stops, pauses or jumps is logged for tests.
#include <vector>

#include "engine/audio/Mixer.h"

namespace Quorvane::Engine {

class VirtualAudioDevice {
 public:
  static constexpr int BlockFrames = 512;

  // Turns on the mixer's event log.
  explicit VirtualAudioDevice(Mixer& mixer);

  // Mixes `seconds` of output; fractions of a frame carry over to the next call, so many small
  // steps add up to the same frames as one big one.
  void Advance(double seconds);
  void AdvanceFrames(std::int64_t frames);

  // Mixed output goes nowhere unless capturing; captured frames are interleaved stereo.
  void SetCapture(bool capture) { _capture = capture; }
  const std::vector<float>& Captured() const { return _captured; }
  void ClearCapture() { _captured.clear(); }

  std::vector<AudioEvent> Events() const { return _mixer.Events(); }
  void ClearEvents() { _mixer.ClearEvents(); }
  std::vector<PlayingSound> PlayingNow() const { return _mixer.PlayingNow(); }
  double Time() const { return _mixer.Clock(); }
  Mixer& GetMixer() { return _mixer; }

 private:
  Mixer& _mixer;
  double _pendingFrames = 0.0;
  bool _capture = false;
  std::vector<float> _captured;
  std::vector<float> _block;
};

}  // namespace Quorvane::Engine
