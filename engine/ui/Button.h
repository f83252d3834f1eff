#pragma once
// A selectable that raises OnClick when tapped while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Quorvane::Engine {

class Button final : public Cloneable<Button, Selectable>, public IPointerClickHandler {
 public:
  Event<> OnClick;
  void OnPointerClick(PointerEventData& data) override;
  // Clicks as a tap would (for keyboard shortcuts and automation); false when not interactable.
  bool Press();
};

}  // namespace Quorvane::Engine
