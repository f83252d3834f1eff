/*
 * Keeps a constrained value and mirrors it in the anchors of a fill and a handle. Pointer input
 * becomes a fraction along the slider's rectangle, then a value, and goes through Set, which
 * constrains, stores, redraws and notifies in that order. Range and whole-number changes pass the
 * current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Quorvane::Engine {

// Listeners on OnValueChanged are not copied, so a clone starts without them.
Slider::Slider(const Slider& other)
    : Cloneable<Slider, Selectable>(other),
      _min(other._min),
      _max(other._max),
      _whole(other._whole),
      _value(other._value),
      _direction(other._direction),
      _fill(other._fill),
      _handle(other._handle) {}

float Slider::Constrain(float value) const {
  // std::clamp needs its bounds in order, so a reversed range is sorted first. NaN would pass
  // through the clamp and never equal the stored value, so it becomes the lower bound.
  const float lo = std::min(_min, _max), hi = std::max(_min, _max);
  if (std::isnan(value)) value = lo;
  value = std::clamp(value, lo, hi);
  if (_whole) value = std::round(value);
  return value;
}

void Slider::Set(float value, bool notify) {
  value = Constrain(value);
  if (value == _value) {
    // The value can stay the same while its place moves: 5 in 0..10 sits at 0.5, but at 0.25 once
    // the range is 0..20.
    UpdateVisuals();
    return;
  }
  // Stored before listeners run, so one that reads Value() sees the new number.
  _value = value;
  UpdateVisuals();
  if (notify) OnValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float min, float max) {
  _min = min;
  _max = max;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  _whole = whole;
  Set(_value, true);
}

float Slider::NormalizedValue() const { return InverseLerp(_min, _max, _value); }
void Slider::SetNormalizedValue(float t) { SetValue(Lerp(_min, _max, Clamp01(t))); }

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  UpdateVisuals();
}

float Slider::ValueAtScreenPoint(Vector2 screen) const {
  Vector2 local;
  // If the point cannot be mapped, returning the current value makes the drag a no-op.
  if (!Transform().ScreenPointToLocal(screen, local)) return _value;
  const Rect r = Transform().LocalRect();
  float t = Horizontal() ? (r.W > 0 ? (local.X - r.X) / r.W : 0) : (r.H > 0 ? (local.Y - r.Y) / r.H : 0);
  t = Clamp01(t);
  // Y runs down, so "bottom to top" is the reversed vertical one.
  if (Reversed()) t = 1 - t;
  return Constrain(Lerp(_min, _max, t));
}

void Slider::OnPointerDown(PointerEventData& data) {
  // The base records the press and its tint before the value changes.
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  SetValue(ValueAtScreenPoint(data.Position));  // a tap on the track jumps there
}

void Slider::OnBeginDrag(PointerEventData& data) { OnDrag(data); }

void Slider::OnDrag(PointerEventData& data) {
  if (!IsInteractable()) return;
  SetValue(ValueAtScreenPoint(data.Position));
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  // At t = 0.25 a reversed fill spans 0.75 to 1 and the handle sits at 0.75, so the fill grows
  // from the far end.
  const float start = Reversed() ? 1 - t : 0;
  const float end = Reversed() ? 1 : t;
  if (RectTransform* fill = _fill.Get()) {
    if (Horizontal()) {
      fill->SetAnchors({start, 0}, {end, 1});
    } else {
      fill->SetAnchors({0, start}, {1, end});
    }
  }
  if (RectTransform* handle = _handle.Get()) {
    const float at = Reversed() ? 1 - t : t;
    if (Horizontal()) {
      // Moves the handle along the slider's axis only and keeps its own anchors across it.
      handle->SetAnchors({at, handle->AnchorMin().Y}, {at, handle->AnchorMax().Y});
    } else {
      handle->SetAnchors({handle->AnchorMin().X, at}, {handle->AnchorMax().X, at});
    }
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
  // The base remaps the target graphic; skipping it would leave a clone tinting the source's
  // graphic.
  Selectable::RemapReferences(map);
  _fill = map.Map(_fill);
  _handle = map.Map(_handle);
}

}  // namespace Quorvane::Engine
