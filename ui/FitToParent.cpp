/*
 * Keeps an element as tall as its parent by changing its scale while its size stays the same, and
 * passes size changes of the watched element on to the listeners that still exist.
 */
#include "ui/FitToParent.h"

#include "engine/core/RectTransform.h"

namespace Quorvane::UI {

using namespace Engine;

void FitToParent::Fit() {
  if (!Enabled() || !OwnerObject()) return;
  Object* parent = GetObject().Parent();
  if (!parent) return;
  RectTransform& rect = Transform();
  const RectTransform& parentRect = parent->Transform();
  const float ownHeight = rect.Size().Y;
  if (ownHeight <= 0) return;
  // Local position zero: the own pivot sits on the parent's pivot.
  const Vector2 size = rect.Size();
  const Vector2 pivot = parentRect.Pivot();
  rect.SetAnchors(pivot, pivot);
  // The size was read before the anchors moved, because the size delta counts from them; with both
  // anchors on one point it is the size itself.
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({0, 0});
  const float s = parentRect.Size().Y / ownHeight;
  rect.SetLocalScale(Vector2{s, s});
  rect.SetRotation(parentRect.Rotation());
}

ResizeInformer::ResizeInformer(std::vector<FitToParent*> listeners) {
  for (FitToParent* l : listeners) _listeners.emplace_back(l);
}

void ResizeInformer::Start() { _lastSize = Transform().Size(); }

void ResizeInformer::LateUpdate() {
  const Vector2 size = Transform().Size();
  if (size == _lastSize) return;
  _lastSize = size;
  for (auto& listener : _listeners) {
    if (listener) listener->Fit();
  }
}

}  // namespace Quorvane::UI
