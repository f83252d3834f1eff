#pragma once
// Components that give the single-instance services their place in the "Core" scene: each makes
// its service when it wakes, steps it per frame where the service needs that, marks the app as
// quitting when it quits and ends the service with the scene. Late callers then get none, never
// a fresh service.
#include "engine/core/Object.h"

namespace Quorvane::Core {

class AppSettingsService final : public Engine::Component {
 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};

class LocalizationService final : public Engine::Component {
 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};

// Also stops a leaving game's music for the game manager.
class AudioManagerService final : public Engine::Component {
 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};

}  // namespace Quorvane::Core
