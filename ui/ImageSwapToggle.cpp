/*
 * Keeps an on/off value and applies the matching sprite to one image. Clicks and submits both pass
 * CanTakeInput and then flip the value through Toggle, which also tells the listeners, while
 * SetIsOn changes it silently. Enabling redraws, which catches up on changes made while inactive.
 */
#include "ui/ImageSwapToggle.h"

#include "engine/core/Tween.h"

namespace Quorvane::Snippets {

using namespace Engine;

ImageSwapToggle::ImageSwapToggle(Image* toggleImage, UI::Sprite onSprite, UI::Sprite offSprite, bool isOn)
    : _isOn(isOn),
      _toggleImage(toggleImage),
      _onSprite(std::move(onSprite)),
      _offSprite(std::move(offSprite)),
      _onValueChanged(std::make_unique<Event<bool>>()) {}

void ImageSwapToggle::Awake() {
  SubmitInput::EnsureInstalled();
  _selectable = GetComponent<Selectable>();
}

void ImageSwapToggle::OnEnable() { UpdateImage(); }

void ImageSwapToggle::OnDisable() { Tween::KillTweensOf(&GetObject()); }

void ImageSwapToggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  UpdateImage();
}

void ImageSwapToggle::Toggle() {
  _isOn = !_isOn;
  _onValueChanged->Invoke(_isOn);
  // Drawn after the listeners have run, so if one of them calls SetIsOn to take the change back,
  // the picture still ends on the final value.
  UpdateImage();
}

// A Selectable on the same element decides alone; without one, being active and enabled is enough.
bool ImageSwapToggle::CanTakeInput() const { return _selectable ? _selectable->IsInteractable() : IsActiveAndEnabled(); }

void ImageSwapToggle::OnPointerClick(PointerEventData&) {
  if (CanTakeInput()) Toggle();
}

void ImageSwapToggle::OnSubmit() {
  if (CanTakeInput()) Toggle();
}

void ImageSwapToggle::UpdateImage() {
  // An inactive toggle is brought up to date when it is enabled again.
  if (!GetObject().ActiveSelf()) return;
  Image* image = _toggleImage.Get();
  if (!image) return;
  (_isOn ? _onSprite : _offSprite).ApplyTo(*image);
}

}  // namespace Quorvane::Snippets
