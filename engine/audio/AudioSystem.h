#pragma once
// Owns the mixer and whichever output the app chose at start-up. The frame loop calls Update once
// per frame; with the virtual output that is what moves sound forward.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/VirtualAudioDevice.h"

namespace Quorvane::Engine {

enum class AudioBackendKind { Sdl, Virtual };

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Sdl falls back to Virtual, with a warning, when no device can be opened. Always succeeds in
  // giving a working mixer; Backend() tells which output is in use. Sources made before a second
  // Initialize keep working.
  void Initialize(AudioBackendKind kind, int preferredRate = Mixer::DefaultRate,
                  int bufferFrames = SdlAudioDevice::DefaultBufferFrames);
  void Shutdown();
  bool IsInitialized() const { return _initialized; }
  AudioBackendKind Backend() const { return _backend; }

  // Once per frame from the main thread; the virtual output mixes deltaSeconds of sound.
  void Update(double deltaSeconds);

  AudioSourcePtr CreateSource(std::string name = {}) { return _mixer.CreateSource(std::move(name)); }
  // Clips decoded at the output rate so the mixer need not convert while playing.
  AudioClipPtr LoadClip(const std::string& path) const { return AudioClip::LoadFile(path, _mixer.OutputRate()); }
  AudioClipPtr LoadClip(std::string name, std::span<const std::byte> bytes) const {
    return AudioClip::LoadMemory(std::move(name), bytes, _mixer.OutputRate());
  }
  // For bytes as a content bundle hands them out.
  AudioClipPtr LoadClip(std::string name, std::string_view bytes) const {
    return AudioClip::LoadMemory(std::move(name), bytes, _mixer.OutputRate());
  }

  Mixer& GetMixer() { return _mixer; }
  // Null unless the virtual output is in use.
  VirtualAudioDevice* Virtual() { return _virtual.get(); }
  // Null unless an SDL device is open.
  SdlAudioDevice* Device() { return _sdl && _sdl->IsOpen() ? _sdl.get() : nullptr; }

 private:
  Mixer _mixer;
  std::unique_ptr<SdlAudioDevice> _sdl;
  std::unique_ptr<VirtualAudioDevice> _virtual;
  AudioBackendKind _backend = AudioBackendKind::Virtual;
  bool _initialized = false;
};

}  // namespace Quorvane::Engine
