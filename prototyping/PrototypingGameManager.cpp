#include "prototyping/PrototypingGameManager.h"

#include "engine/core/Screen.h"
#include "localization/Localization.h"

namespace Quorvane::Prototyping {

using namespace Quorvane::Engine;

namespace {
PrototypingGameManager* s_instance = nullptr;
}

PrototypingGameManager* PrototypingGameManager::Instance() { return s_instance; }

PrototypingGameManager::PrototypingGameManager(::Quorvane::GameInfo gameInfo, AudioLibrary* soundLibrary,
                                               std::unique_ptr<LocalizationContext> strings)
    : GameManager(std::move(gameInfo)), _soundLibrary(soundLibrary), _strings(std::move(strings)) {}

void PrototypingGameManager::Awake() {
  GameManagerBase::Awake();
  s_instance = this;
  if (_strings) {
    if (Localization* localization = Localization::Instance()) localization->SetContext(_strings.get());
  }
  // A copy of its own, so the scene's library can go or change without silencing the page.
  if (AudioLibrary* source = _soundLibrary.Get()) {
    Object* holder = Object::Create(SoundLibraryName, &GetObject());
    _ownLibrary = holder->AddComponent<AudioLibrary>(source->AnyCategory(), source->Categories());
  }
}

void PrototypingGameManager::Start() {
  // Nothing to do when an overlay goes; listening keeps the scene shaped like the other games.
  if (UI::OverlayManager* overlays = UI::OverlayManager::Instance()) {
    _overlays = overlays;
    _overlayToken = overlays->OverlayDismissed().AddListener([] {});
  }
}

void PrototypingGameManager::OnDestroy() {
  if (UI::OverlayManager* overlays = _overlays.Get()) overlays->OverlayDismissed().RemoveListener(_overlayToken);
  _overlays = nullptr;
  if (s_instance == this) s_instance = nullptr;
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
}

}  // namespace Quorvane::Prototyping
