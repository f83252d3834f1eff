/*
 * Answers layout queries from the parent's current size, giving -1 for the axis that the fit
 * leaves open. Setters request a rebuild only when their value really changes.
 */
#include "ui/AspectRatioLayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::UI {

using namespace Engine;

AspectRatioLayoutElement::AspectRatioLayoutElement(float aspectRatio, FitTo fitTo)
    : _aspectRatio(aspectRatio), _fitTo(fitTo) {}

void AspectRatioLayoutElement::SetAspectRatio(float ratio) {
  if (ratio == _aspectRatio) return;
  _aspectRatio = ratio;
  SetDirty();
}

void AspectRatioLayoutElement::SetFitTo(FitTo fitTo) {
  if (fitTo == _fitTo) return;
  _fitTo = fitTo;
  SetDirty();
}

// Without a parent the size is zero, so the fitted axis asks for 0.
Vector2 AspectRatioLayoutElement::ParentSize() const {
  const Object* parent = GetObject().Parent();
  return parent ? parent->Transform().Size() : Vector2{};
}

// A parent 200 high with ratio 1.5 asks for width 300.
float AspectRatioLayoutElement::MinWidth() const {
  if (_fitTo == FitTo::Horizontal) return -1;
  return ParentSize().Y * _aspectRatio;
}

float AspectRatioLayoutElement::MinHeight() const {
  if (_fitTo == FitTo::Vertical) return -1;
  // A zero ratio would ask for an infinite height: no opinion instead.
  if (_aspectRatio == 0) return -1;
  // A parent 300 wide with ratio 1.5 asks for height 200.
  return ParentSize().X / _aspectRatio;
}

void AspectRatioLayoutElement::SetDirty() {
  if (OwnerObject() && GetObject().ActiveInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

}  // namespace Quorvane::UI
