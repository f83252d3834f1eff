#pragma once
// Start-up guard: whichever scene starts first, the long-lived services of the "Core" scene are
// loaded beside it.
#include "engine/core/Object.h"

namespace Quorvane::Core {

class Bootstrap final : public Engine::Component {
 public:
  static constexpr const char* CoreSceneName = "Core";
  // Loads "Core" at once unless it is loaded already; false when it could not be loaded.
  static bool EnsureCoreScene();

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Core
