/*
 * Holds the switch state and draws it as a position from 0 (off) to 1 (on), which Place applies to
 * knob and fill. Clicks and submits pass CanTakeInput before Toggle flips the state. Slides are
 * tagged with the element, so a new slide, SetIsOn or a disable can stop the one running.
 */
#include "ui/SlideToggle.h"

#include "engine/core/Tween.h"

namespace Quorvane::UI {

using namespace Engine;

SlideToggle::SlideToggle(RectTransform* handle, Image* fill, bool isOn, float transitionTime)
    : m_isOn(isOn),
      _handle(handle),
      _fill(fill),
      _transitionTime(transitionTime),
      m_onValueChanged(std::make_unique<Event<bool>>()) {}

void SlideToggle::Awake() {
  SubmitInput::EnsureInstalled();
  _selectable = GetComponent<Selectable>();
  // Applies a setting made before Awake, when there was no selectable to pass it to.
  if (_selectable) _selectable->SetInteractable(_interactable);
}

// A slide cut short by OnDisable, or a toggle made while hidden, is settled here at the proper
// end.
void SlideToggle::OnEnable() { Place(m_isOn ? 1.0f : 0.0f); }

void SlideToggle::OnDisable() { Tween::KillTweensOf(&GetObject()); }

void SlideToggle::SetIsOn(bool on) {
  if (on == m_isOn) return;
  m_isOn = on;
  Tween::KillTweensOf(&GetObject());
  Place(m_isOn ? 1.0f : 0.0f);
}

void SlideToggle::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (_selectable) _selectable->SetInteractable(interactable);
}

bool SlideToggle::CanTakeInput() const {
  // With a selectable its answer alone decides; otherwise the own flag and the active state must
  // both hold.
  return _selectable ? _selectable->IsInteractable() : _interactable && IsActiveAndEnabled();
}

void SlideToggle::OnPointerClick(PointerEventData&) {
  if (CanTakeInput()) Toggle();
}

void SlideToggle::OnSubmit() {
  if (CanTakeInput()) Toggle();
}

void SlideToggle::Toggle() {
  m_isOn = !m_isOn;
  m_onValueChanged->Invoke(m_isOn);
  // Reads m_isOn after the listeners ran, so if one of them sets the state back, the knob goes to
  // that final state.
  Animate();
}

void SlideToggle::Place(float x) {
  if (RectTransform* handle = _handle.Get()) handle->SetAnchors({x, 0.5f}, {x, 0.5f});
  if (Image* fill = _fill.Get()) fill->SetFillAmount(x);
}

void SlideToggle::Animate() {
  if (!GetObject().ActiveInHierarchy()) {
    // Not shown: nothing to slide, but the knob must be right when it shows.
    return;
  }
  Tween::KillTweensOf(&GetObject());
  RectTransform* handle = _handle.Get();
  // A knob caught at 0.4 starts from 0.4 instead of jumping to an end; without a handle the fill
  // starts from the opposite end.
  const float from = handle ? handle->AnchorMin().X : (m_isOn ? 0.0f : 1.0f);
  Ref<SlideToggle> self(this);
  Tween::Value<float>(from, m_isOn ? 1.0f : 0.0f, _transitionTime,
                      [self](float v) {
                        if (self) self->Place(v);
                      })
      ->SetTarget(&GetObject())
      ->SetLink(Life());
}

}  // namespace Quorvane::UI
