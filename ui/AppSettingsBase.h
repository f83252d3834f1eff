#pragma once
// The common base of every app-settings overlay: language, captions and volumes with live
// preview, then either stored (save) or undone (reset), plus the version line and quitting.
#include <vector>

#include "core/SystemLanguage.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "localization/LanguageSubscription.h"
#include "localization/Localization.h"
#include "ui/Page.h"
#include "ui/SlideToggle.h"

namespace Quorvane::UI {

// The controls a settings layout hands to the base. Everything but the buttons may be absent.
struct AppSettingsParts {
  Engine::Dropdown* LanguageDropdown = nullptr;
  SlideToggle* ClosedCaptionToggle = nullptr;
  Engine::Button* SaveButton = nullptr;
  Engine::Button* ResetButton = nullptr;
  // Holds the quit-app button.
  Engine::Object* ExitAppSection = nullptr;
  Engine::Button* ExitAppButton = nullptr;
  // Asks to confirm quitting; hidden until the quit button is pressed.
  Engine::Object* ExitConfirmDialog = nullptr;
  Engine::Button* ConfirmExitButton = nullptr;
  Engine::Button* CancelExitButton = nullptr;
  Engine::RichText* VersionField = nullptr;
  // Sliders in percent, 0 to 100.
  Engine::Slider* MasterVolumeSlider = nullptr;
  Engine::Slider* MusicVolumeSlider = nullptr;
  Engine::Slider* SoundEffectVolumeSlider = nullptr;
};

class AppSettingsBase : public Page {
 public:
  explicit AppSettingsBase(AppSettingsParts parts);

  void Configure(PageDataPtr data) override;
  void Prepare() override;
  void Begin() override;
  void End() override;

  // A change since Prepare that saving would store.
  virtual bool IsDirty() const;
  virtual void ResetSettings();
  virtual void SaveSettings();

  void OnLanguageSelectionChanged();
  void OnClosedCaptionChanged();
  void OnChangeMasterVolume(float value);
  void OnChangeMusicVolume(float value);
  void OnChangeSoundEffectVolume(float value);
  void OnSaveButton();
  void OnResetButton();
  void OnExitAppButton();
  void OnCancelExit();
  void OnConfirmExit();

  const AppSettingsParts& Parts() const { return _parts; }
  const std::vector<Localization::LanguageInfo>& LanguageOptions() const { return _languageOptions; }
  // The text the reset/close button shows now.
  std::string ResetButtonLabel() const;

 protected:
  void Awake() override;
  void UpdateLocalization();
  void CheckDirty();

 private:
  void SelectLanguageEntry(SystemLanguage language);
  static int WholePercent(float value);

  AppSettingsParts _parts;
  Engine::Ref<Engine::Dropdown> languageDropdown;
  Engine::Ref<SlideToggle> _closedCaptionToggle;
  SystemLanguage _initialLanguage = SystemLanguage::English;
  bool _initialClosedCaption = false;
  float _initialSoundVolume = 0;
  float _initialMusicVolume = 0;
  float _initialMasterVolume = 0;
  std::vector<Localization::LanguageInfo> _languageOptions;
  int _ignoreChangeCount = 0;
  LanguageSubscription _languageSubscription;
};

}  // namespace Quorvane::UI
