/*
 * Pointer taps and direct calls share one path, which raises OnClick only while interactable.
 */
#include "engine/ui/Button.h"

namespace Quorvane::Engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  OnClick.Invoke();
  return true;
}

}  // namespace Quorvane::Engine
