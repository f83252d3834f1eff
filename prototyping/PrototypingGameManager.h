#pragma once
// The prototype scene's game manager: installs the scene's string tables and holds the sound
// library the twelve-step page plays through.
#include <memory>

#include "audio/AudioLibrary.h"
#include "core/GameManager.h"
#include "engine/core/Event.h"
#include "localization/LocalizationContext.h"
#include "prototyping/PrototypingGameState.h"
#include "ui/OverlayManager.h"

namespace Quorvane::Prototyping {

class PrototypingGameManager final : public GameManager<PrototypingGameState> {
 public:
  static constexpr const char* SoundLibraryName = "SoundLibrary";

  // The manager of the loaded prototype scene, or null.
  static PrototypingGameManager* Instance();

  // `soundLibrary` is the scene's library (may be null); the manager plays through its own copy.
  // `strings` are the scene's tables, installed as the language service's scene context.
  PrototypingGameManager(::Quorvane::GameInfo gameInfo, AudioLibrary* soundLibrary,
                         std::unique_ptr<LocalizationContext> strings);

  // The manager's own copy of the scene's library; null when the scene gave none.
  AudioLibrary* SoundLibrary() const { return _ownLibrary.Get(); }
  void SetSoundLibrary(AudioLibrary* library) { _ownLibrary = library; }
  LocalizationContext* Strings() const { return _strings.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<AudioLibrary> _soundLibrary;
  Engine::Ref<AudioLibrary> _ownLibrary;
  std::unique_ptr<LocalizationContext> _strings;
  Engine::Ref<UI::OverlayManager> _overlays;
  Engine::ListenerToken _overlayToken = 0;
};

}  // namespace Quorvane::Prototyping
