#pragma once
// Tweens of UI properties. Each tween targets the component it changes (so KillTweensOf(component)
// stops it) and dies quietly with that component.
#include "engine/core/RectTransform.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Quorvane::Engine::UiTweens {

TweenPtr Fade(CanvasGroup& group, float to, float duration);
TweenPtr Fade(Graphic& graphic, float to, float duration);
TweenPtr ColorTo(Graphic& graphic, Color to, float duration);
TweenPtr MoveAnchored(RectTransform& transform, Vector2 to, float duration);
TweenPtr AnchorsTo(RectTransform& transform, Vector2 min, Vector2 max, float duration);
TweenPtr PivotTo(RectTransform& transform, Vector2 to, float duration);
TweenPtr ScaleTo(RectTransform& transform, Vector2 to, float duration);
TweenPtr ScaleTo(RectTransform& transform, float to, float duration);
TweenPtr SizeTo(RectTransform& transform, Vector2 to, float duration);
TweenPtr RotateTo(RectTransform& transform, float degrees, float duration);
TweenPtr SpinYTo(RectTransform& transform, float degrees, float duration);

}  // namespace Quorvane::Engine::UiTweens
