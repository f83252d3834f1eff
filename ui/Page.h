#pragma once
// One screen (or overlay) on its own root element: life-cycle operations that the page and overlay
// managers call in a fixed order, and the fades and visibility switches they use.
#include <functional>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/PageData.h"

namespace Quorvane::UI {

class Page : public Engine::Component {
 public:
  // Receives the record for the coming showing; also when the page is already current.
  virtual void Configure(PageDataPtr data);
  // Sets texts and states before the fade-in starts.
  virtual void Prepare();
  // Fully visible: start sounds, routines, animations.
  virtual void Begin();
  // Being left: stop what Begin started.
  virtual void End();
  // Overlays only: another overlay was stacked on top of this one.
  virtual void Pushed();
  // Overlays only: the overlay stacked on top was dismissed; this one is current again.
  virtual void Popped();
  // Pages only: the last overlay above this page went and none is waiting.
  virtual void OverlayComplete();
  virtual void OrientationChanged(Engine::ScreenOrientation newOrientation);

  // Finds the group on the page's own element (adds one when the layout has none).
  void Initialize();
  // Alpha 0, then the element is deactivated.
  void Hide();
  void Disable();
  void Enable();
  // Activates the element, draws it above its siblings and fades its alpha from 0 to 1.
  void FadeIn(float duration, std::function<void()> callback);
  // Fades the alpha to 0, deactivates the element, then calls back.
  void FadeOut(float duration, std::function<void()> callback);

  Engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }

 private:
  Engine::CanvasGroup& EnsureGroup();

  Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace Quorvane::UI
