#pragma once
// Toggles of which at most one is on. Without allow-switch-off the one that is on stays on
// when tapped, so the group is never left empty by the user.
#include <vector>

#include "engine/core/Object.h"

namespace Quorvane::Engine {

class Toggle;

class ToggleGroup final : public Cloneable<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Cloneable<ToggleGroup>(other), _allowSwitchOff(other._allowSwitchOff) {}

  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  // The toggle that is on, or null.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  const std::vector<Toggle*> Toggles() const;
  // Turns every toggle off, telling their listeners (allowed even without switch-off: code decides).
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // `toggle` went on: every other one goes off.
  void TurnOthersOff(Toggle* toggle, bool notify);

  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Quorvane::Engine
