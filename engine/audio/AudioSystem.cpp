/*
 * Connects one mixer to an SDL device, which pulls sound through its own callback, or to a virtual
 * one that moves only when Update is called. Initialize shuts down the previous output first; the
 * mixer and its sources carry over.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/base/Log.h"

namespace Quorvane::Engine {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { Shutdown(); }

void AudioSystem::Initialize(AudioBackendKind kind, int preferredRate, int bufferFrames) {
  Shutdown();
  // A first value only: a successful SDL open replaces it with the granted rate.
  _mixer.SetOutputRate(preferredRate > 0 ? preferredRate : Mixer::DefaultRate);
  if (kind == AudioBackendKind::Sdl) {
    _sdl = std::make_unique<SdlAudioDevice>();
    if (_sdl->Open(_mixer, preferredRate, bufferFrames)) {
      _backend = AudioBackendKind::Sdl;
      _initialized = true;
      return;
    }
    Log::Warning("Audio device could not be opened ({0}); sound goes to the virtual device", _sdl->LastError());
    _sdl.reset();
  }
  _virtual = std::make_unique<VirtualAudioDevice>(_mixer);
  _backend = AudioBackendKind::Virtual;
  _initialized = true;
}

void AudioSystem::Shutdown() {
  if (_sdl) {
    _sdl->Close();
    _sdl.reset();
  }
  if (_virtual) {
    _mixer.SetRecordEvents(false);
    _virtual.reset();
  }
  _initialized = false;
}

void AudioSystem::Update(double deltaSeconds) {
  if (_virtual) _virtual->Advance(deltaSeconds);
}

}  // namespace Quorvane::Engine
