/*
 * Turns the live object tree into plain ElementNode values that the driver can search after the
 * fact. Snapshot walks the roots of the loaded scenes and Describe recurses through their
 * children, working out for each object whether it takes taps and whether a person could see it.
 * The nodes are copies, so they go stale once another frame runs.
 */
#include "engine/automation/EngineHost.h"

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Quorvane::Engine::Automation {

namespace {

// Below this alpha a person sees nothing.
constexpr float VisibleAlpha = 0.02f;

// The activity and canvas group checks come first and can veto any control. After them a
// Selectable decides alone: a disabled one is not tappable even if the object also has a click
// handler.
bool TakesTaps(const Object& object) {
  if (!object.ActiveInHierarchy() || !CanvasGroup::GroupsAllowInteraction(object)) return false;
  if (auto* selectable = object.GetComponent<Selectable>()) return selectable->IsInteractable();
  // Custom controls without a colour block still answer pointer events.
  return FindHandler<IPointerClickHandler>(object) || FindHandler<IPointerDownHandler>(object) ||
         FindHandler<IBeginDragHandler>(object);
}

}  // namespace

Seconds EngineHost::Now() const {
  if (Backend* backend = _app.GetBackend()) return backend->Now();
  return _app.UnscaledTime();
}

ElementNode EngineHost::Describe(const Object& object) const {
  ElementNode node;
  node.Name = object.Name();
  node.Path = object.Path();
  node.ActiveSelf = object.ActiveSelf();
  node.ActiveInHierarchy = object.ActiveInHierarchy();
  const RectTransform& transform = object.Transform();
  node.ScreenRect = transform.ScreenRect();
  node.Center = transform.ScreenCenter();
  const auto* text = object.GetComponent<Text>();
  if (text) node.Text = text->Value();
  node.Interactable = TakesTaps(object);

  const Vec2 screen = _app.ScreenSize();
  const RectF& r = node.ScreenRect;
  // Any overlap with the screen is enough, but an empty rectangle never counts. With X -50, a
  // width of 50 ends at 0 and is off screen, while 51 is on it.
  const bool onScreen = r.X < screen.X && r.Y < screen.Y && r.X + r.W > 0 && r.Y + r.H > 0 && r.W > 0 && r.H > 0;
  float alpha = object.ActiveInHierarchy() ? CanvasGroup::EffectiveAlpha(object) : 0.0f;
  if (const auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->IsActiveAndEnabled()) {
    // Group and graphic alpha multiply: 0.1 times 0.1 gives 0.01, below VisibleAlpha. An object
    // with neither graphic nor text keeps the group alpha, so a bare container can count as
    // visible.
    alpha *= graphic->DrawColor().A;
  } else if (text) {
    alpha = 0;  // a disabled text component draws nothing
  }
  node.Visible = node.ActiveInHierarchy && onScreen && alpha >= VisibleAlpha;
  for (const auto& child : object.Children()) {
    // Objects awaiting destruction are left out with their whole subtree.
    if (child->IsPendingDestroy()) continue;
    node.Children.push_back(Describe(*child));
  }
  return node;
}

std::vector<ElementNode> EngineHost::Snapshot() {
  std::vector<ElementNode> roots;
  for (Scene* scene : _app.Scenes().Scenes()) {
    for (const auto& root : scene->Roots()) {
      if (!root->IsPendingDestroy()) roots.push_back(Describe(*root));
    }
  }
  return roots;
}

bool EngineHost::SaveScreenshot(const std::string& file) {
  Backend* backend = _app.GetBackend();
  if (!backend) {
    Log::Error("No renderer to take the screenshot {0}", file);
    return false;
  }
  return backend->GetRenderer().SavePng(file);
}

}  // namespace Quorvane::Engine::Automation
