#pragma once
// An on/off control: a tap or submit flips it, the "on" graphic shows only while on, and a
// toggle group can make it one of a set of which at most one is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Submit.h"

namespace Quorvane::Engine {

class ToggleGroup;

class Toggle final : public Cloneable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;

  Event<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  // Sets the state and tells the listeners (and the group) when it changes.
  void SetIsOn(bool on);
  // Sets the state, keeps the group consistent, and tells nobody.
  void SetIsOnWithoutNotify(bool on);
  // What a tap does; false when not interactable or nothing changed (a group that may not be left empty).
  bool Press();

  // Shown (enabled) while on, hidden while off.
  Graphic* OnGraphic() const { return _graphic.Get(); }
  void SetOnGraphic(Graphic* graphic);
  ToggleGroup* Group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override { Press(); }
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;
};

}  // namespace Quorvane::Engine
