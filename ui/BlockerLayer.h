#pragma once
// A full-screen catcher of taps outside a pop-up: a tap on it runs the pop-up's dismiss action.
// Its owner deactivates it when the pop-up closes.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Quorvane::UI {

class BlockerLayer final : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  // Stores the action and activates the blocker's element.
  void Show(std::function<void()> dismissAction);
  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  std::function<void()> _dismissAction;
};

}  // namespace Quorvane::UI
