#pragma once
// A sliding on/off switch: a knob that travels along a track and a fill that follows it. Setting
// the state from code moves the knob at once and tells nobody; a tap slides it and tells.
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Submit.h"

namespace Quorvane::UI {

class SlideToggle final : public Engine::Component, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
 public:
  static constexpr float DefaultTransitionTime = 0.1f;

  SlideToggle(Engine::RectTransform* handle, Engine::Image* fill, bool isOn = false,
              float transitionTime = DefaultTransitionTime);

  bool isOn() const { return m_isOn; }
  // Immediate, without animation and without the event.
  void SetIsOn(bool on);
  void SetOn(bool on) { SetIsOn(on); }
  Engine::Event<bool>& onValueChanged() { return *m_onValueChanged; }
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Flips the state, tells the listeners, then slides.
  void Toggle();

  void OnPointerClick(Engine::PointerEventData& data) override;
  void OnSubmit() override;

  Engine::RectTransform* Handle() const { return _handle.Get(); }
  Engine::Image* Fill() const { return _fill.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanTakeInput() const;
  void Place(float x);
  void Animate();

  bool m_isOn;
  Engine::Ref<Engine::RectTransform> _handle;
  Engine::Ref<Engine::Image> _fill;
  float _transitionTime;
  std::unique_ptr<Engine::Event<bool>> m_onValueChanged;
  Engine::Ref<Engine::Selectable> _selectable;
  bool _interactable = true;
};

}  // namespace Quorvane::UI
