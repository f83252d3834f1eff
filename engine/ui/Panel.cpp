/*
 * Draws a panel from back to front: shadow, outline, then fill. Shapes are worked out in local
 * units and mapped to the screen last.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

namespace {
Quad MapRect(const Affine& m, const Rect& r) {
  return {{m.Apply({r.X, r.Y}), m.Apply({r.X + r.W, r.Y}), m.Apply({r.X + r.W, r.Y + r.H}), m.Apply({r.X, r.Y + r.H})}};
}
}  // namespace

void Panel::SetRadius(float radius) {
  _radius = std::max(0.0f, radius);
  MarkDirty();
}

void Panel::SetShadow(Color color, float blur, Vector2 offset) {
  _shadowColor = color;
  _shadowBlur = std::max(0.0f, blur);
  _shadowOffset = offset;
  MarkDirty();
}

void Panel::SetOutline(Color color, float width) {
  _outlineColor = color;
  _outlineWidth = std::max(0.0f, width);
  MarkDirty();
}

void Panel::Draw(DrawContext& context) {
  const Rect r = Transform().LocalRect();
  if (r.W <= 0 || r.H <= 0) return;
  const Affine& m = Transform().LocalToScreen();
  // Radius and blur are scaled by the vertical factor alone, while the corners go through the full
  // transform.
  const float pixel = m.ScaleFactors().Y;
  Color fill = DrawColor();
  fill.A *= context.Alpha;
  if (_shadowColor.A > 0 && _shadowBlur > 0) {
    Color shadow = _shadowColor;
    // The shadow fades with the panel's own alpha as well as the context's.
    shadow.A *= context.Alpha * DrawColor().A;
    const Rect moved{r.X + _shadowOffset.X, r.Y + _shadowOffset.Y, r.W, r.H};
    context.Target.DrawShadow(MapRect(m, moved), _radius * pixel, _shadowBlur * pixel, shadow);
  }
  Rect inner = r;
  float innerRadius = _radius;
  if (_outlineWidth > 0 && _outlineColor.A > 0) {
    Color outline = _outlineColor * Tint();
    outline.A *= context.Alpha;
    // This fills the whole shape; the inner fill then covers all but the band, so a translucent
    // fill shows the outline colour through it.
    context.Target.DrawRoundedRect(MapRect(m, r), _radius * pixel, outline);
    // At most half the shorter side: a 100 by 20 panel with width 15 gets 10, which leaves no
    // inner height, so the fill is skipped.
    const float w = std::min(_outlineWidth, std::min(r.W, r.H) * 0.5f);
    inner = {r.X + w, r.Y + w, r.W - 2 * w, r.H - 2 * w};
    innerRadius = std::max(0.0f, _radius - w);
  }
  if (fill.A <= 0.001f || inner.W <= 0 || inner.H <= 0) return;
  if (innerRadius > 0) {
    context.Target.DrawRoundedRect(MapRect(m, inner), innerRadius * pixel, fill);
  } else {
    context.Target.DrawQuad(MapRect(m, inner), fill);
  }
}

}  // namespace Quorvane::Engine
