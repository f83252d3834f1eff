/*
 * Builds tweens for common UI properties. Each function hands Make a getter and a setter for one
 * property, and Make binds them to the component, marks it as the tween's target and ties the
 * tween to the component's life. The returned TweenPtr lets the caller go on configuring or stop
 * the animation.
 */
#include "engine/ui/UiTweens.h"

namespace Quorvane::Engine::UiTweens {

namespace {
// T comes first so that callers name the value type themselves while the component and the two
// functions are deduced.
template <class T, class C, class Get, class Set>
TweenPtr Make(C& component, T to, float duration, Get get, Set set) {
  // The lambdas run after Make has returned, so they capture this pointer and copies of get and
  // set, not references to the parameters.
  C* c = &component;
  // The link kills the tween before a destroyed component could be touched.
  return Tween::To<T>([c, get] { return get(*c); }, [c, set](T v) { set(*c, v); }, to, duration)
      ->SetTarget(c)
      ->SetLink(component.Life());
}
}  // namespace

// Fades everything under the group, since DrawTree multiplies its alpha into the children; the
// Graphic version changes that one graphic only.
TweenPtr Fade(CanvasGroup& group, float to, float duration) {
  return Make<float>(group, to, duration, [](CanvasGroup& g) { return g.Alpha(); },
                     [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

TweenPtr Fade(Graphic& graphic, float to, float duration) {
  // The setter reads the colour again at each step and replaces only its alpha, so a change of hue
  // made during the fade is kept.
  return Make<float>(graphic, to, duration, [](Graphic& g) { return g.GetColor().A; },
                     [](Graphic& g, float v) { g.SetColor(WithAlpha(g.GetColor(), v)); });
}

TweenPtr ColorTo(Graphic& graphic, Color to, float duration) {
  // Writes all four channels, alpha included, so running it together with a Fade on the same
  // graphic makes the two overwrite each other.
  return Make<Color>(graphic, to, duration, [](Graphic& g) { return g.GetColor(); },
                     [](Graphic& g, Color v) { g.SetColor(v); });
}

TweenPtr MoveAnchored(RectTransform& transform, Vector2 to, float duration) {
  return Make<Vector2>(transform, to, duration, [](RectTransform& t) { return t.AnchoredPosition(); },
                       [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); });
}

TweenPtr AnchorsTo(RectTransform& transform, Vector2 min, Vector2 max, float duration) {
  // Both anchors move on one tween: a 4-value lerp packed into a colour.
  const Color to{min.X, min.Y, max.X, max.Y};
  // R and G carry the minimum anchor, B and A the maximum: min (0, 0.5) and max (1, 1) travel as
  // {0, 0.5, 1, 1}. The getter and setter must use the same order, and the trick needs the
  // channels to be interpolated independently.
  return Make<Color>(
      transform, to, duration,
      [](RectTransform& t) { return Color{t.AnchorMin().X, t.AnchorMin().Y, t.AnchorMax().X, t.AnchorMax().Y}; },
      [](RectTransform& t, Color v) { t.SetAnchors({v.R, v.G}, {v.B, v.A}); });
}

TweenPtr PivotTo(RectTransform& transform, Vector2 to, float duration) {
  return Make<Vector2>(transform, to, duration, [](RectTransform& t) { return t.Pivot(); },
                       [](RectTransform& t, Vector2 v) { t.SetPivot(v); });
}

TweenPtr ScaleTo(RectTransform& transform, Vector2 to, float duration) {
  return Make<Vector2>(transform, to, duration, [](RectTransform& t) { return t.LocalScale(); },
                       [](RectTransform& t, Vector2 v) { t.SetLocalScale(v); });
}

TweenPtr ScaleTo(RectTransform& transform, float to, float duration) {
  return ScaleTo(transform, Vector2{to, to}, duration);
}

TweenPtr SizeTo(RectTransform& transform, Vector2 to, float duration) {
  return Make<Vector2>(transform, to, duration, [](RectTransform& t) { return t.SizeDelta(); },
                       [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); });
}

TweenPtr RotateTo(RectTransform& transform, float degrees, float duration) {
  // The angle is tweened as a plain number, not along the shorter way round: from 350 to 10 it
  // runs down through 180.
  return Make<float>(transform, degrees, duration, [](RectTransform& t) { return t.Rotation(); },
                     [](RectTransform& t, float v) { t.SetRotation(v); });
}

TweenPtr SpinYTo(RectTransform& transform, float degrees, float duration) {
  // Works on the separate Y rotation, so it can run beside RotateTo on the same transform.
  return Make<float>(transform, degrees, duration, [](RectTransform& t) { return t.YRotation(); },
                     [](RectTransform& t, float v) { t.SetYRotation(v); });
}

}  // namespace Quorvane::Engine::UiTweens
