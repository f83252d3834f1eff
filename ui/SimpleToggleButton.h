#pragma once
// A button with two looks, on and off: a colour and an optional picture each. Without
// can-toggle-off it acts as one of a set of radio buttons: tapping it while on keeps it on.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/Sprite.h"

namespace Quorvane::UI {

struct SimpleToggleButtonLook {
  Engine::Color OffColor{0.5f, 0.5f, 0.5f, 1};
  Engine::Color OnColor{0, 1, 0, 1};
  Sprite OffSprite;  // empty: keep the picture
  Sprite OnSprite;
};

class SimpleToggleButton final : public Engine::Component {
 public:
  using Look = SimpleToggleButtonLook;

  // `buttonImage` null: the image on the same element.
  explicit SimpleToggleButton(Look look = {}, Engine::Image* buttonImage = nullptr, bool isOn = false,
                              bool canToggleOff = true);

  bool IsOn() const { return _isOn; }
  void Toggle();
  // Stores and shows the state; raises nothing (callers read IsOn).
  void SetIsOn(bool on);
  bool CanToggleOff() const { return _canToggleOff; }
  void SetCanToggleOff(bool can) { _canToggleOff = can; }

 protected:
  void Awake() override;

 private:
  void Show();

  Engine::Color _offColor, _onColor;
  Sprite _offSprite, _onSprite;
  Engine::Ref<Engine::Image> _buttonImage;
  bool _isOn;
  bool _canToggleOff;
};

}  // namespace Quorvane::UI
