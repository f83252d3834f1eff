/*
 * Declares the base that interactive controls such as Slider build on, together with its colour
 * settings and states. Input handlers record flags, CurrentState combines them on demand, and the
 * protected lifecycle methods keep the target's tint in line with the result. A derived class that
 * overrides one of these methods must call the base version, or that part of the behaviour is
 * lost.
 */
#pragma once
// A control that takes input: colour-block transitions over its target graphic for the normal,
// highlighted, pressed, selected and disabled states, and an interactable flag.
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

struct ColorBlock {
  Color Normal{1, 1, 1, 1};
  Color Highlighted{0.96f, 0.96f, 0.96f, 1};
  Color Pressed{0.85f, 0.85f, 0.85f, 1};  // darkens by 15 %
  Color Selected{0.96f, 0.96f, 0.96f, 1};
  Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
  // Applied to all four channels of the chosen colour, alpha included, before clamping to 0..1.
  float ColorMultiplier = 1;
  float FadeDuration = 0.1f;  // seconds, unscaled
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Cloneable<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& other);

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // The flag, the enabled state and the canvas groups above all allow input.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const { return _target.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);
  // Computed afresh on each call, so it can be ahead of the tint on screen until the next Update.
  SelectionState CurrentState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  // Sets the flag without touching the tint; the next Update notices the changed state and starts
  // the fade.
  void OnSelect() override { _selected = true; }
  void OnDeselect() override { _selected = false; }
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color StateColor(SelectionState state) const;
  void ApplyState(bool instant);

  bool _interactable = true;
  Ref<Graphic> _target;
  ColorBlock _colors;
  bool _pressed = false;
  bool _hovered = false;
  bool _selected = false;
  // The state last handed to ApplyState, kept so that a fade starts on a change and not every
  // frame.
  SelectionState _shownState = SelectionState::Normal;
  // The fade's endpoints and elapsed time mean something only while _fading is true.
  Color _fadeFrom{1, 1, 1, 1};
  Color _fadeTo{1, 1, 1, 1};
  float _fadeElapsed = 0;
  bool _fading = false;
};

}  // namespace Quorvane::Engine
