/*
 * Opens an SDL output and feeds it from the mixer. Open starts the audio subsystem, negotiates a
 * format, gives the granted rate to the mixer and only then lets the device run; SDL then calls
 * Callback for each buffer. Close undoes whichever of these steps were reached, so Open's failure
 * paths and the destructor share it. The mixer is borrowed and must outlive the open device.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "engine/base/Log.h"

namespace Quorvane::Engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(Mixer& mixer, int preferredRate, int bufferFrames, bool allowSilentDrivers) {
  Close();
  _error.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _error = SDL_GetError();
    return false;
  }
  // Set as soon as the subsystem is up, so that Close balances this one init even when a later
  // step fails.
  _ownsSubsystem = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  // SDL's "dummy" driver discards sound and "disk" writes it to a file, so neither is heard.
  if (name.empty() || (!allowSilentDrivers && (name == "dummy" || name == "disk"))) {
    _error = "no audio output (driver \"" + std::string(name) + "\")";
    Close();
    return false;
  }

  SDL_AudioSpec want{};
  want.freq = preferredRate > 0 ? preferredRate : Mixer::DefaultRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // A power of two no larger than asked for; 512 frames at 48 kHz is under 11 ms.
  int frames = 64;
  while (frames * 2 <= bufferFrames && frames < 4096) frames *= 2;
  // A request for 1000 gives 512. The result stays between 64 and 4096, which fits Uint16.
  want.samples = static_cast<Uint16>(frames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  _mixer = &mixer;
  // SDL converts format and channel count for us; only the rate may differ from what we asked.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_device == 0) {
    _error = SDL_GetError();
    Close();
    return false;
  }
  _rate = have.freq;
  _bufferFrames = have.samples;
  mixer.SetOutputRate(_rate);
  // SDL opens devices paused. Starting after SetOutputRate means the first block is already mixed
  // at the granted rate.
  SDL_PauseAudioDevice(_device, 0);
  Log::Info("Audio output on {0}: {1} Hz, {2} frames per buffer", std::string(name), _rate, _bufferFrames);
  if (Latency() > 0.030) {
    Log::Warning("Audio buffer of {0} frames adds {1} ms of delay, more than the 30 ms we aim for", _bufferFrames,
                 static_cast<int>(Latency() * 1000.0 + 0.5));
  }
  return true;
}

void SdlAudioDevice::Close() {
  if (_device != 0) {
    // SDL stops the callback before this returns, so _mixer can be cleared afterwards.
    SDL_CloseAudioDevice(_device);
    _device = 0;
  }
  if (_ownsSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsSubsystem = false;
  }
  _mixer = nullptr;
  _rate = 0;
  _bufferFrames = 0;
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(user);
  // A stereo float frame takes 8 bytes, so a 4096-byte buffer holds 512 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (self->_mixer == nullptr) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  self->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Quorvane::Engine
