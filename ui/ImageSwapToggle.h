#pragma once
// A toggle shown by one picture that swaps between an on and an off picture.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Submit.h"
#include "ui/Sprite.h"

namespace Quorvane::Snippets {

class ImageSwapToggle final : public Engine::Component,
                              public Engine::IPointerClickHandler,
                              public Engine::ISubmitHandler {
 public:
  ImageSwapToggle(Engine::Image* toggleImage, UI::Sprite onSprite, UI::Sprite offSprite, bool isOn = false);

  bool IsOn() const { return _isOn; }
  // Stores a different value and shows it; tells nobody.
  void SetIsOn(bool on);
  void SetOn(bool on) { SetIsOn(on); }
  Engine::Event<bool>& OnValueChanged() { return *_onValueChanged; }
  // Flips, tells the listeners, shows the new picture.
  void Toggle();

  void OnPointerClick(Engine::PointerEventData& data) override;
  void OnSubmit() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanTakeInput() const;
  void UpdateImage();

  bool _isOn;
  Engine::Ref<Engine::Image> _toggleImage;
  UI::Sprite _onSprite, _offSprite;
  std::unique_ptr<Engine::Event<bool>> _onValueChanged;
  Engine::Ref<Engine::Selectable> _selectable;
};

}  // namespace Quorvane::Snippets
