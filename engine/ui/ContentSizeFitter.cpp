/*
 * Writes the minimum or preferred size of the object's content into its own rectangle, one axis
 * per layout pass. Changing a mode only marks the layout dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"

namespace Quorvane::Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (_horizontal == mode) return;
  _horizontal = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (_vertical == mode) return;
  _vertical = mode;
  SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? _horizontal : _vertical;
  if (mode == FitMode::Unconstrained) return;
  // The cast relies on LayoutAxis numbering horizontal as 0 and vertical as 1.
  const auto a = static_cast<LayoutAxis>(axis);
  RectTransform& rect = Transform();
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, a) : LayoutUtility::GetPreferredSize(rect, a);
  LayoutUtility::SetSizeOnAxis(rect, a, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

}  // namespace Quorvane::Engine
