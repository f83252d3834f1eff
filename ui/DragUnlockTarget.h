#pragma once
// The goal of the drag-to-unlock control: it shows four colour states like a selectable, accepts
// drops instead of taps, takes them only while a drag of its source is in progress, and raises
// Unlocked once its pressed flash has run its fade.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Quorvane::UI {

class DragUnlockSource;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class DragUnlockTarget final : public Engine::Component,
                               public Engine::IDropHandler,
                               public Engine::IPointerEnterHandler,
                               public Engine::IPointerExitHandler {
 public:
  Engine::Event<> Unlocked;
  // The handle whose drag this target ends on a drop.
  Engine::Ref<DragUnlockSource> dragSource;

  const Engine::ColorBlock& colors() const { return _colors; }
  void SetColors(const Engine::ColorBlock& colors);
  Engine::Graphic* targetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Engine::Graphic* graphic);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  bool isPointerInside() const { return _isPointerInside; }
  bool hasSelection() const { return _hasSelection; }
  void SetHasSelection(bool selected) { _hasSelection = selected; }
  Engine::Image* image() const;
  void SetImage(Engine::Image* image) { SetTargetGraphic(image); }
  SelectionState currentSelectionState() const { return _currentSelectionState; }

  void OnDrop(Engine::PointerEventData& data) override;
  void OnPointerEnter(Engine::PointerEventData& data) override;
  void OnPointerExit(Engine::PointerEventData& data) override;

  bool IsInteractable() const { return _groupsAllowInteraction && _interactable; }
  void InstantClearState();
  void DoStateTransition(SelectionState state, bool instant);
  bool IsHighlighted(const Engine::PointerEventData& data) const;
  void UpdateSelectionState(const Engine::PointerEventData& data);
  void EvaluateAndTransitionToSelectionState(const Engine::PointerEventData& data);
  void InternalEvaluateAndTransitionToSelectionState(bool instant);
  // Re-reads whether the canvas groups above let the target take input.
  void OnCanvasGroupChanged();
  void StartColorTween(Engine::Color targetColor, bool instant);

  // The colour the last transition is heading for (the graphic's tint once it has faded).
  Engine::Color TargetTint() const { return _tintTo; }
  bool IsUnlocking() const { return _unlock.IsRunning(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  Engine::Routine UnlockAfterFlash();

  Engine::ColorBlock _colors;
  bool _interactable = true;
  Engine::Ref<Engine::Graphic> _targetGraphic;
  bool _groupsAllowInteraction = true;
  SelectionState _currentSelectionState = SelectionState::Normal;
  bool _isPointerInside = false;
  bool _hasSelection = false;
  Engine::Color _tintTo{1, 1, 1, 1};
  Engine::RoutineHandle _unlock;
};

}  // namespace Quorvane::UI
