/*
 * Maps a reference resolution onto the screen and collects the enabled root canvases in draw
 * order. Refresh turns the scale and size into the root's space; here it runs on Awake and when
 * the reference changes, so a change of screen needs another call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace Quorvane::Engine {

void Canvas::SetReferenceResolution(Vector2 reference) {
  if (reference.X <= 0 || reference.Y <= 0) return;
  _reference = reference;
  Refresh();
}

void Canvas::SetSortOrder(int order) {
  _sortOrder = order;
  if (auto* app = Application::Current()) app->MarkDirty();
}

float Canvas::ScaleFactor() const {
  const Vector2 screen = Application::Current() ? Application::Current()->ScreenSize() : _reference;
  if (screen.X <= 0 || screen.Y <= 0) return 1;
  // A 1080x2400 screen with a 1080x1920 reference gives min(1, 1.25) = 1, and Size then reports
  // 1080x2400.
  return std::min(screen.X / _reference.X, screen.Y / _reference.Y);
}

Vector2 Canvas::Size() const {
  const Vector2 screen = Application::Current() ? Application::Current()->ScreenSize() : _reference;
  const float scale = ScaleFactor();
  return {screen.X / scale, screen.Y / scale};
}

void Canvas::Refresh() {
  if (!OwnerObject()) return;
  // A canvas below another object must not hold a root space, as its place comes from its parent.
  if (OwnerObject()->Parent()) {
    Transform().ClearRootSpace();
    return;
  }
  const float scale = ScaleFactor();
  Transform().SetRootSpace(Size(), Affine::Scaling({scale, scale}));
}

void Canvas::Awake() {
  UiSystem::EnsureInstalled();
  Refresh();
}

void Canvas::OnDestroy() {
  if (OwnerObject()) Transform().ClearRootSpace();
}

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> all;
  auto* app = Application::Current();
  if (!app) return all;
  for (Scene* scene : app->Scenes().Scenes()) {
    for (const auto& root : scene->Roots()) {
      if (root->IsPendingDestroy()) continue;
      if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->Enabled()) all.push_back(canvas);
    }
  }
  // The stable sort keeps scene order among canvases of equal sort order.
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->_sortOrder < b->_sortOrder; });
  return all;
}

}  // namespace Quorvane::Engine
