#pragma once
// The real output: an SDL audio device pulling float stereo from the mixer on SDL's thread.
#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"

namespace Quorvane::Engine {

class SdlAudioDevice {
 public:
  static constexpr int DefaultBufferFrames = 512;

  SdlAudioDevice() = default;
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output and starts it. Fails (with a reason in LastError) when SDL has no
  // real output: no device, or only the dummy/disk drivers, which tests may allow.
  bool Open(Mixer& mixer, int preferredRate = Mixer::DefaultRate, int bufferFrames = DefaultBufferFrames,
            bool allowSilentDrivers = false);
  void Close();

  bool IsOpen() const { return _device != 0; }
  int Rate() const { return _rate; }
  int BufferFrames() const { return _bufferFrames; }
  // One buffer's worth of delay, in seconds.
  double Latency() const { return _rate > 0 ? static_cast<double>(_bufferFrames) / _rate : 0.0; }
  const std::string& LastError() const { return _error; }

 private:
  static void Callback(void* user, std::uint8_t* stream, int bytes);

  Mixer* _mixer = nullptr;
  std::uint32_t _device = 0;
  int _rate = 0;
  int _bufferFrames = 0;
  bool _ownsSubsystem = false;
  std::string _error;
};

}  // namespace Quorvane::Engine
