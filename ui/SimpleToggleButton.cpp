/*
 * Keeps an on/off state and redraws the image whenever it is set. Clicks go through Toggle, which
 * may refuse; SetIsOn does not ask.
 */
#include "ui/SimpleToggleButton.h"

namespace Quorvane::UI {

using namespace Engine;

SimpleToggleButton::SimpleToggleButton(Look look, Image* buttonImage, bool isOn, bool canToggleOff)
    : _offColor(look.OffColor),
      _onColor(look.OnColor),
      _offSprite(std::move(look.OffSprite)),
      _onSprite(std::move(look.OnSprite)),
      _buttonImage(buttonImage),
      _isOn(isOn),
      _canToggleOff(canToggleOff) {}

void SimpleToggleButton::Awake() {
  if (!_buttonImage) _buttonImage = GetComponent<Image>();
  Show();
  if (auto* button = GetComponent<Button>()) button->OnClick.AddListener([this] { Toggle(); });
}

void SimpleToggleButton::Toggle() {
  // Turning on is always allowed; turning off by tap needs _canToggleOff.
  if (!_isOn || _canToggleOff) SetIsOn(!_isOn);
}

void SimpleToggleButton::SetIsOn(bool on) {
  _isOn = on;
  Show();
}

void SimpleToggleButton::Show() {
  Image* image = _buttonImage.Get();
  if (!image) return;
  image->SetColor(_isOn ? _onColor : _offColor);
  const Sprite& sprite = _isOn ? _onSprite : _offSprite;
  // If just one state has a sprite, its picture stays after the switch back and the colour alone
  // tells the states apart.
  if (!sprite.Empty()) sprite.ApplyTo(*image);
}

}  // namespace Quorvane::UI
