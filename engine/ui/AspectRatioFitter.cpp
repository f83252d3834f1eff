/*
 * Sizes the object itself from a width-to-height ratio. The setters only record a real change and
 * mark the layout dirty; the size is written later, when either layout pass runs the shared Apply.
 * Apply derives one side from the other or measures the object against its parent.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>
#include <bit>

#include "engine/ui/LayoutElement.h"

namespace Quorvane::Engine {

void AspectRatioFitter::SetMode(AspectMode mode) {
  if (_mode == mode) return;
  _mode = mode;
  SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  if (ratio <= 0 || _ratio == ratio) return;
  _ratio = ratio;
  SetDirty();
}

uint64_t AspectRatioFitter::LayoutInputs() const {
  // The fitted size hangs on the parent's size, not on the children.
  const Vector2 own = Transform().Size();
  Vector2 parent{0, 0};
  if (const Object* p = GetObject().Parent()) parent = p->Transform().Size();
  auto bits = [](float f) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(f)); };
  // Mixes the raw bits of both sizes into one number, so a change in either normally gives a
  // different result.
  return (bits(own.X) * 31 + bits(own.Y)) * 1000003 + bits(parent.X) * 7919 + bits(parent.Y);
}

void AspectRatioFitter::Apply() {
  RectTransform& rect = Transform();
  switch (_mode) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      LayoutUtility::SetSizeOnAxis(rect, LayoutAxis::Vertical, rect.Size().X / _ratio);
      return;
    case AspectMode::HeightControlsWidth:
      LayoutUtility::SetSizeOnAxis(rect, LayoutAxis::Horizontal, rect.Size().Y * _ratio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const Object* parent = GetObject().Parent();
      if (!parent) return;
      const Vector2 p = parent->Transform().Size();
      if (p.X <= 0 || p.Y <= 0) return;
      // Either the full width or the full height; fitting takes the smaller, enveloping the larger.
      Vector2 size{p.X, p.X / _ratio};
      const bool tooTall = size.Y > p.Y;
      // In a 200x100 parent at ratio 1, the first try is 200x200 and too tall: fitting switches to
      // 100x100, enveloping keeps 200x200.
      if (tooTall == (_mode == AspectMode::FitInParent)) size = {p.Y * _ratio, p.Y};
      rect.SetAnchors({0, 0}, {1, 1});
      // The offset cancels the pivot's pull, so the object stays centred whatever its pivot.
      rect.SetAnchoredPosition({(rect.Pivot().X - 0.5f) * (size.X - p.X), (rect.Pivot().Y - 0.5f) * (size.Y - p.Y)});
      rect.SetSizeDelta({size.X - p.X, size.Y - p.Y});
      return;
    }
  }
}

void AspectRatioFitter::SetLayoutHorizontal() { Apply(); }
void AspectRatioFitter::SetLayoutVertical() { Apply(); }

}  // namespace Quorvane::Engine
