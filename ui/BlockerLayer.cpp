#include "ui/BlockerLayer.h"

#include "engine/ui/Image.h"

namespace Quorvane::UI {

using namespace Engine;

void BlockerLayer::Awake() {
  // Taps land only on graphics: a layout without one gets a clear one.
  if (!GetComponent<Graphic>()) GetObject().AddComponent<Image>()->SetColor({0, 0, 0, 0});
}

void BlockerLayer::Show(std::function<void()> dismissAction) {
  _dismissAction = std::move(dismissAction);
  GetObject().SetActive(true);
}

void BlockerLayer::OnPointerClick(PointerEventData&) {
  if (!_dismissAction) return;
  // The action may deactivate or show this blocker again: run a copy.
  auto action = _dismissAction;
  action();
}

}  // namespace Quorvane::UI
