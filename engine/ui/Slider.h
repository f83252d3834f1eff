#pragma once
// A value between a minimum and a maximum, set by dragging the handle or tapping the track,
// shown by a fill and a handle that follow it.
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Quorvane::Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Cloneable<Slider, Selectable>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  Slider() = default;
  Slider(const Slider& other);

  Event<float> OnValueChanged;

  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  // Keeps the value inside the new range (listeners hear of a change).
  void SetRange(float min, float max);
  bool WholeNumbers() const { return _whole; }
  void SetWholeNumbers(bool whole);
  float Value() const { return _value; }
  // Clamped to the range and rounded for whole numbers; listeners hear of a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction);

  // The fill stretches from the start of its parent to the value; the handle sits at the value
  // inside its parent (both are usually children of the slider).
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* FillRect() const { return _fill.Get(); }
  RectTransform* HandleRect() const { return _handle.Get(); }

  // The value a pointer at this screen point means (along the slider's own rectangle).
  float ValueAtScreenPoint(Vector2 screen) const;

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData&) override {}
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void UpdateVisuals();
  bool Horizontal() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
  }
  bool Reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::BottomToTop;
  }

  float _min = 0;
  float _max = 1;
  bool _whole = false;
  float _value = 0;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fill;
  Ref<RectTransform> _handle;
};

}  // namespace Quorvane::Engine
