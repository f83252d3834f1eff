/*
 * Adds whole-number readouts for the two volume sliders to the shared settings page, and opens the
 * credits overlay. Awake hooks the credits button and the sliders, and Prepare subscribes to
 * language changes. Slider moves, language changes and each Update all end in ShowValues, which
 * skips a readout whose text or slider is missing.
 */
#include "hub/AppSettingsPage.h"

#include <cmath>

#include "engine/core/Input.h"
#include "hub/HubOverlayId.h"
#include "localization/Localization.h"
#include "ui/OverlayManager.h"

namespace Quorvane::Hub::Page {

using namespace Engine;

AppSettingsPage::AppSettingsPage(UI::AppSettingsParts parts, Button* creditsButton, Text* musicValue,
                                 Text* effectsValue)
    : AppSettingsBase(parts), _creditsButton(creditsButton), _musicValue(musicValue), _effectsValue(effectsValue) {}

void AppSettingsPage::Awake() {
  AppSettingsBase::Awake();
  if (auto* b = _creditsButton.Get()) b->OnClick.AddListener([this] { OnCredits(); });
  // The readouts follow the sliders, whoever moves them.
  if (Parts().MusicVolumeSlider) Parts().MusicVolumeSlider->OnValueChanged.AddListener([this](float) { ShowValues(); });
  if (Parts().SoundEffectVolumeSlider) {
    Parts().SoundEffectVolumeSlider->OnValueChanged.AddListener([this](float) { ShowValues(); });
  }
}

void AppSettingsPage::Prepare() {
  AppSettingsBase::Prepare();
  // The old subscription goes first, so preparing the page again starts from a single new one.
  _valueSubscription.Unsubscribe();
  _valueSubscription.Subscribe([this] { ShowValues(); });
  ShowValues();
}

void AppSettingsPage::Update() {
  if (Input::GetKeyUp(Key::Escape)) OnResetButton();
  // Reset sets the sliders without telling anyone; the readouts catch up here.
  ShowValues();
}

void AppSettingsPage::ShowValues() {
  const Localization* localization = Localization::Instance();
  auto show = [localization](Text* field, const Slider* slider) {
    if (!field || !slider) return;
    // The fraction is dropped, not rounded: a slider at 69.9 reads 69.
    const int percent = static_cast<int>(std::trunc(slider->Value()));
    const std::string text =
        localization ? localization->FormatArgs("HUB_SETTINGS_VOLUME_VALUE", percent) : std::to_string(percent);
    // Update comes through here on each run, so the text is set only when it differs.
    if (field->Value() != text) field->SetText(text);
  };
  show(_musicValue.Get(), Parts().MusicVolumeSlider);
  show(_effectsValue.Get(), Parts().SoundEffectVolumeSlider);
}

void AppSettingsPage::OnCredits() {
  if (UI::OverlayManager* overlays = UI::OverlayManager::Instance()) {
    overlays->PushOverlay(ToInt(HubOverlayId::Credits), nullptr);
  }
}

}  // namespace Quorvane::Hub::Page
