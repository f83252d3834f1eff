/*
 * Derives one visual state from the interactable, pressed, hovered and selected flags and tints
 * the target graphic to match. Pointer handlers change a flag and call ApplyState when the result
 * differs from _shownState; Update makes the same comparison each frame and also advances the
 * running fade. Enabling, or changing the colours or target, applies the tint at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Quorvane::Engine {

// Copies settings but not the pressed, hovered, selected or fade state, so a clone starts idle.
// The target still refers to the source's graphic until RemapReferences runs.
Selectable::Selectable(const Selectable& other)
    : Cloneable<Selectable>(other), _interactable(other._interactable), _target(other._target), _colors(other._colors) {}

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // Drops a press in progress, so enabling the control again does not show it as pressed.
  if (!interactable) _pressed = false;
  if (auto* app = Application::Current()) app->MarkDirty();
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _target = graphic;
  ApplyState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  ApplyState(true);
}

SelectionState Selectable::CurrentState() const {
  // The order of these tests is the priority. A press dragged off the control falls through to
  // Selected or Normal, and shows Pressed again if the pointer returns while still down.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pressed && _hovered) return SelectionState::Pressed;
  if (_hovered) return SelectionState::Highlighted;
  if (_selected) return SelectionState::Selected;
  return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
  Color c = _colors.Normal;
  switch (state) {
    case SelectionState::Normal: c = _colors.Normal; break;
    case SelectionState::Highlighted: c = _colors.Highlighted; break;
    case SelectionState::Pressed: c = _colors.Pressed; break;
    case SelectionState::Selected: c = _colors.Selected; break;
    case SelectionState::Disabled: c = _colors.Disabled; break;
  }
  const float k = _colors.ColorMultiplier;
  // The multiplier scales alpha too, and clamping limits it: 0.85 * 1.2 = 1.02 becomes 1.
  return {Clamp01(c.R * k), Clamp01(c.G * k), Clamp01(c.B * k), Clamp01(c.A * k)};
}

void Selectable::ApplyState(bool instant) {
  _shownState = CurrentState();
  Graphic* target = _target.Get();
  if (!target) return;
  const Color to = StateColor(_shownState);
  if (instant || _colors.FadeDuration <= 0) {
    _fading = false;
    target->SetTint(to);
    return;
  }
  // Starts from the tint now on screen, so a fade interrupted halfway turns towards the new colour
  // without a jump.
  _fadeFrom = target->Tint();
  _fadeTo = to;
  _fadeElapsed = 0;
  _fading = true;
}

void Selectable::Awake() {
  // A target that is already set wins over the graphic found on the same object.
  if (!_target) _target = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  _pressed = false;
  _hovered = false;
  _selected = false;
  _fading = false;
  // Names Normal directly instead of asking CurrentState, which reports a disabled control as
  // Disabled. _shownState is left stale here; OnEnable recomputes it.
  if (Graphic* target = _target.Get()) target->SetTint(StateColor(SelectionState::Normal));
}

void Selectable::Update() {
  // Groups above can change without telling us; polling keeps the look honest.
  if (CurrentState() != _shownState) ApplyState(false);
  if (!_fading) return;
  Graphic* target = _target.Get();
  if (!target) {
    _fading = false;
    return;
  }
  _fadeElapsed += Time::UnscaledDeltaTime();
  // With a 0.1 s fade, 0.025 s elapsed gives t = 0.25. A duration set to zero mid-fade finishes it
  // at once and avoids the division.
  const float t = _colors.FadeDuration <= 0 ? 1.0f : Clamp01(_fadeElapsed / _colors.FadeDuration);
  target->SetTint(Lerp(_fadeFrom, _fadeTo, t));
  if (t >= 1) _fading = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  if (CurrentState() != _shownState) ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared even when the control is not interactable, so a release is not lost.
  _pressed = false;
  if (CurrentState() != _shownState) ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _hovered = true;
  if (CurrentState() != _shownState) ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _hovered = false;
  if (CurrentState() != _shownState) ApplyState(false);
}

void Selectable::RemapReferences(const CloneMap& map) { _target = map.Map(_target); }

}  // namespace Quorvane::Engine
