#pragma once
// The hub's app-settings overlay: the shared settings plus a way to the credits, and the back
// key working as the reset/close button.
#include "engine/ui/Text.h"
#include "ui/AppSettingsBase.h"

namespace Quorvane::Hub::Page {

class AppSettingsPage final : public UI::AppSettingsBase {
 public:
  AppSettingsPage(UI::AppSettingsParts parts, Engine::Button* creditsButton, Engine::Text* musicValue,
                  Engine::Text* effectsValue);

  void Configure(UI::PageDataPtr data) override { AppSettingsBase::Configure(std::move(data)); }
  void Prepare() override;
  void Begin() override { AppSettingsBase::Begin(); }
  void End() override { AppSettingsBase::End(); }

  void OnCredits();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowValues();

  Engine::Ref<Engine::Button> _creditsButton;
  Engine::Ref<Engine::Text> _musicValue;
  Engine::Ref<Engine::Text> _effectsValue;
  UI::LanguageSubscription _valueSubscription;
};

}  // namespace Quorvane::Hub::Page
