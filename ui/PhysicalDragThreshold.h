#pragma once
// Scales the event system's drag threshold with the screen's pixel density, so a drag starts after
// the same finger travel on every screen.
#include "engine/ui/EventSystem.h"

namespace Quorvane::UI {

class PhysicalDragThreshold final : public Engine::Component {
 public:
  static constexpr float defaultScreenDpi = 144.0f;

  // `eventSystem` null: the one on the same element.
  explicit PhysicalDragThreshold(Engine::EventSystem* eventSystem = nullptr);

  Engine::Ref<Engine::EventSystem> eventSystem;
  float defaultDragThreshold = 5.0f;

  // threshold = trunc(dpi ÷ 144 × default).
  void SetDragThreshold();
  // The screen's dots per inch (96 when nothing reports it).
  static float ScreenDpi();

 protected:
  void Start() override;
};

}  // namespace Quorvane::UI
