/*
 * Turns pointer, selection, canvas-group and drop input into a tint on one graphic. Pointer moves,
 * colour changes and SetInteractable lead to InternalEvaluateAndTransitionToSelectionState, which
 * picks the state to show; DoStateTransition maps it to a colour and StartColorTween fades to it.
 * An accepted drop instead shows Pressed directly and starts a routine, and while that runs
 * _unlock holds back the evaluation. The source opens and closes the goal through SetInteractable.
 */
#include "ui/DragUnlockTarget.h"

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/DragUnlockSource.h"

namespace Quorvane::UI {

using namespace Engine;

void DragUnlockTarget::Awake() {
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void DragUnlockTarget::OnEnable() {
  // Usable only once a drag of the source has begun.
  _interactable = false;
  _groupsAllowInteraction = CanvasGroup::GroupsAllowInteraction(GetObject());
  _currentSelectionState = _hasSelection ? SelectionState::Highlighted : SelectionState::Normal;
  // Instant, so a newly enabled goal doesn't fade in from the white that InstantClearState left.
  InternalEvaluateAndTransitionToSelectionState(true);
}

// Group changes are polled every frame; a transition starts only when the answer differs, or the
// fade would restart each frame.
void DragUnlockTarget::Update() { OnCanvasGroupChanged(); }

void DragUnlockTarget::OnDisable() { InstantClearState(); }

Image* DragUnlockTarget::image() const { return dynamic_cast<Image*>(_targetGraphic.Get()); }

void DragUnlockTarget::SetColors(const ColorBlock& colors) {
  const ColorBlock& c = _colors;
  const bool same = c.Normal == colors.Normal && c.Highlighted == colors.Highlighted && c.Pressed == colors.Pressed &&
                    c.Selected == colors.Selected && c.Disabled == colors.Disabled &&
                    c.ColorMultiplier == colors.ColorMultiplier && c.FadeDuration == colors.FadeDuration;
  if (same) return;
  _colors = colors;
  InternalEvaluateAndTransitionToSelectionState(false);
}

void DragUnlockTarget::SetTargetGraphic(Graphic* graphic) {
  if (_targetGraphic.Get() == graphic) return;
  _targetGraphic = graphic;
  InternalEvaluateAndTransitionToSelectionState(false);
}

void DragUnlockTarget::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  InternalEvaluateAndTransitionToSelectionState(false);
}

void DragUnlockTarget::OnDrop(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Ending the drag here removes the copy and, if this is the source's goal, starts a fade to
  // Disabled. Pressed must come after it, since each new tween kills the one before.
  if (DragUnlockSource* source = dragSource.Get()) source->OnEndDrag(data);
  DoStateTransition(SelectionState::Pressed, false);
  _unlock.Stop();
  _unlock = StartRoutine(UnlockAfterFlash());
}

Routine DragUnlockTarget::UnlockAfterFlash() {
  // Unscaled time, like the tint tween, so wait and fade stay equally long when game time is
  // slowed.
  const double start = Time::UnscaledTime();
  const double fade = _colors.FadeDuration;
  while (Time::UnscaledTime() - start < fade) co_await NextFrame{};
  // Cleared first: the routine still counts as running here, and the evaluation below would return
  // early.
  _unlock = RoutineHandle();
  InternalEvaluateAndTransitionToSelectionState(false);
  Unlocked.Invoke();
}

void DragUnlockTarget::OnPointerEnter(PointerEventData& data) {
  _isPointerInside = true;
  EvaluateAndTransitionToSelectionState(data);
}

void DragUnlockTarget::OnPointerExit(PointerEventData& data) {
  _isPointerInside = false;
  EvaluateAndTransitionToSelectionState(data);
}

void DragUnlockTarget::InstantClearState() {
  _isPointerInside = false;
  _hasSelection = false;
  StartColorTween({1, 1, 1, 1}, true);
}

void DragUnlockTarget::DoStateTransition(SelectionState state, bool instant) {
  Color color = _colors.Normal;
  switch (state) {
    case SelectionState::Normal: color = _colors.Normal; break;
    case SelectionState::Highlighted: color = _colors.Highlighted; break;
    case SelectionState::Pressed: color = _colors.Pressed; break;
    case SelectionState::Disabled: color = _colors.Disabled; break;
  }
  if (!GetObject().ActiveInHierarchy()) return;
  const float k = _colors.ColorMultiplier;
  StartColorTween({color.R * k, color.G * k, color.B * k, color.A * k}, instant);
}

bool DragUnlockTarget::IsHighlighted(const PointerEventData& data) const {
  if (!IsActiveAndEnabled()) return false;
  if (_hasSelection) return true;
  // Only a pointer over this element (or something inside it) counts.
  Object* over = data.PointerEnter;
  const bool inside = over && (over == &GetObject() || over->IsChildOf(&GetObject()));
  return _isPointerInside && inside;
}

void DragUnlockTarget::UpdateSelectionState(const PointerEventData& data) {
  _currentSelectionState = IsHighlighted(data) ? SelectionState::Highlighted : SelectionState::Normal;
}

void DragUnlockTarget::EvaluateAndTransitionToSelectionState(const PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  UpdateSelectionState(data);
  InternalEvaluateAndTransitionToSelectionState(false);
}

void DragUnlockTarget::InternalEvaluateAndTransitionToSelectionState(bool instant) {
  // The pressed flash of a drop runs its full fade; the state it ends in is shown after it.
  if (_unlock.IsRunning()) return;
  SelectionState state = _currentSelectionState;
  // Disabled is laid over the stored state, not written into it: if the pointer enters during a
  // drag and the drag ends there, Highlighted stays stored while Disabled shows.
  if (IsActiveAndEnabled() && !IsInteractable()) state = SelectionState::Disabled;
  DoStateTransition(state, instant);
}

void DragUnlockTarget::OnCanvasGroupChanged() {
  bool allow = true;
  // A blocking group settles the answer. A group that ignores its parents ends the walk after its
  // own element, so a blocked ancestor above it doesn't count.
  for (Object* o = &GetObject(); o; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!group->Interactable()) {
        allow = false;
        stop = true;
      }
      if (group->IgnoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  if (allow == _groupsAllowInteraction) return;
  _groupsAllowInteraction = allow;
  InternalEvaluateAndTransitionToSelectionState(false);
}

void DragUnlockTarget::StartColorTween(Color targetColor, bool instant) {
  Graphic* graphic = _targetGraphic.Get();
  _tintTo = targetColor;
  // An unfinished fade must go first, or both would write the tint. The new one sets out from the
  // tint reached so far, so nothing jumps.
  Tween::KillTweensOf(this);
  if (!graphic) return;
  const float duration = instant ? 0.0f : _colors.FadeDuration;
  if (duration <= 0) {
    graphic->SetTint(targetColor);
    return;
  }
  // Held as a Ref, so a tween that outlives the graphic skips the write.
  Ref<Graphic> target(graphic);
  Tween::Value<Color>(graphic->Tint(), targetColor, duration,
                      [target](Color c) {
                        if (target) target->SetTint(c);
                      })
      ->SetUnscaled()
      ->SetTarget(this)
      ->SetLink(Life());
}

}  // namespace Quorvane::UI
