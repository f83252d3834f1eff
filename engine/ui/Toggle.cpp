/*
 * Keeps a toggle's state, its graphic and its group in step. Taps and submits go through Press,
 * and state changes go through Set, which updates the graphic, then the other members of the
 * group, then the listeners. Membership is held on both sides, as the toggle's _group and the
 * group's _toggles list, and SetGroup keeps the two matched.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace Quorvane::Engine {

// The copy refers to the same group but is not in its list; RemapReferences does the registering.
// Listeners are not copied.
Toggle::Toggle(const Toggle& other)
    : Cloneable<Toggle, Selectable>(other), _isOn(other._isOn), _graphic(other._graphic), _group(other._group) {}

Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // Setting the same state again does nothing, so listeners hear only real changes.
  if (on == _isOn) return;
  _isOn = on;
  ShowGraphic();
  if (on && _group) _group->TurnOthersOff(this, notify);
  if (notify) OnValueChanged.Invoke(_isOn);
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  if (_isOn && _group && !_group->AllowSwitchOff()) return false;
  SetIsOn(!_isOn);
  return true;
}

void Toggle::OnPointerClick(PointerEventData&) { Press(); }

void Toggle::SetOnGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (_group.Get() == group) return;
  if (_group) _group->Unregister(this);
  _group = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on wins over the member that was on before.
    if (_isOn) group->TurnOthersOff(this, true);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SubmitInput::EnsureInstalled();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (_group) _group->Unregister(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  _graphic = map.Map(_graphic);
  ToggleGroup* group = map.Map(_group).Get();
  // Cleared first because SetGroup returns early for an unchanged group, and a copy whose group
  // was not remapped would then never be registered.
  _group = nullptr;
  SetGroup(group);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& t : _toggles) {
    if (t && t->IsOn()) return t.Get();
  }
  return nullptr;
}

const std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : _toggles) {
    if (t) out.push_back(t.Get());
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Toggles() returns a separate list, so a listener that joins or leaves the group does not
  // disturb this loop.
  for (Toggle* t : Toggles()) t->Set(false, notify);
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& r) { return r == toggle; })) {
    _toggles.emplace_back(toggle);
  }
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // Also sweeps out references whose toggle is gone.
  std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r == toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle* toggle, bool notify) {
  for (Toggle* t : Toggles()) {
    if (t != toggle) t->Set(false, notify);
  }
}

}  // namespace Quorvane::Engine
