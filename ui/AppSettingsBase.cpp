/*
 * Previews language and volume changes at once, against a baseline that Prepare records for saving
 * or undoing. Awake wires the controls to the handlers; a handler applies its change to
 * Localization or AudioManager, then CheckDirty compares the present state with the baseline and
 * updates the save and reset buttons. SaveSettings writes the present state to AppSettings, while
 * ResetSettings puts the baseline back into controls and services. _ignoreChangeCount silences
 * CheckDirty while code, not the player, is changing the controls.
 */
#include "ui/AppSettingsBase.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "core/AppSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "ui/OverlayManager.h"

namespace Quorvane::UI {

using namespace Engine;

AppSettingsBase::AppSettingsBase(AppSettingsParts parts)
    : _parts(parts), languageDropdown(parts.LanguageDropdown), _closedCaptionToggle(parts.ClosedCaptionToggle) {}

void AppSettingsBase::Awake() {
  if (_parts.ExitAppSection) _parts.ExitAppSection->SetActive(true);
  if (auto* d = languageDropdown.Get()) d->OnValueChanged.AddListener([this](int) { OnLanguageSelectionChanged(); });
  if (auto* t = _closedCaptionToggle.Get()) t->onValueChanged().AddListener([this](bool) { OnClosedCaptionChanged(); });
  if (_parts.MasterVolumeSlider) _parts.MasterVolumeSlider->OnValueChanged.AddListener([this](float v) { OnChangeMasterVolume(v); });
  if (_parts.MusicVolumeSlider) _parts.MusicVolumeSlider->OnValueChanged.AddListener([this](float v) { OnChangeMusicVolume(v); });
  if (_parts.SoundEffectVolumeSlider) {
    _parts.SoundEffectVolumeSlider->OnValueChanged.AddListener([this](float v) { OnChangeSoundEffectVolume(v); });
  }
  if (_parts.SaveButton) _parts.SaveButton->OnClick.AddListener([this] { OnSaveButton(); });
  if (_parts.ResetButton) _parts.ResetButton->OnClick.AddListener([this] { OnResetButton(); });
  if (_parts.ExitAppButton) _parts.ExitAppButton->OnClick.AddListener([this] { OnExitAppButton(); });
  if (_parts.ConfirmExitButton) _parts.ConfirmExitButton->OnClick.AddListener([this] { OnConfirmExit(); });
  if (_parts.CancelExitButton) _parts.CancelExitButton->OnClick.AddListener([this] { OnCancelExit(); });
}

void AppSettingsBase::Configure(PageDataPtr) {}
void AppSettingsBase::Begin() {}

void AppSettingsBase::Prepare() {
  // Holds CheckDirty off until all baselines are read: UpdateLocalization calls it below, when the
  // volumes still have the baseline of an earlier showing. As a counter it can nest, and an
  // increment without its decrement would freeze the buttons.
  ++_ignoreChangeCount;
  Localization* localization = Localization::Instance();
  AppSettings* settings = AppSettings::Instance();
  _initialLanguage = localization ? localization->Language() : FallbackLanguage;
  UpdateLocalization();

  _initialClosedCaption = settings ? settings->UseClosedCaptions() : false;
  if (auto* t = _closedCaptionToggle.Get()) t->SetIsOn(_initialClosedCaption);

  // Volumes are stored as fractions but shown in percent, so 0.5 becomes 50. The baselines stay in
  // percent to compare directly with the sliders.
  _initialSoundVolume = (settings ? settings->SoundEffectVolume() : AppSettings::DefaultSoundEffectVolume) * 100;
  _initialMusicVolume = (settings ? settings->MusicVolume() : AppSettings::DefaultMusicVolume) * 100;
  _initialMasterVolume = (settings ? settings->MasterVolume() : AppSettings::DefaultMasterVolume) * 100;
  // Set without notifying, so that filling the sliders does not run the volume handlers and touch
  // the audio.
  if (_parts.SoundEffectVolumeSlider) _parts.SoundEffectVolumeSlider->SetValueWithoutNotify(_initialSoundVolume);
  if (_parts.MusicVolumeSlider) _parts.MusicVolumeSlider->SetValueWithoutNotify(_initialMusicVolume);
  if (_parts.MasterVolumeSlider) _parts.MasterVolumeSlider->SetValueWithoutNotify(_initialMasterVolume);

  // Dropped first, so preparing twice without End between does not rely on the old subscription
  // being gone.
  _languageSubscription.Unsubscribe();
  _languageSubscription.Subscribe([this] { UpdateLocalization(); });

  if (_parts.VersionField) {
    const std::string version = Screen::Version();
    _parts.VersionField->SetText(localization ? localization->FormatArgs("SETTINGS_VERSION", version) : version);
  }
  if (_parts.ExitConfirmDialog) _parts.ExitConfirmDialog->SetActive(false);

  // Released before the check, which would otherwise return early and leave the buttons in their
  // previous state.
  --_ignoreChangeCount;
  CheckDirty();
  if (auto* d = languageDropdown.Get(); d && d->IsExpanded()) d->Hide();
}

void AppSettingsBase::End() { _languageSubscription.Unsubscribe(); }

// Fills the dropdown in the order of _languageOptions, so a dropdown index is also an index into
// that vector; OnLanguageSelectionChanged depends on this. It runs from Prepare and again on each
// language notification until End.
void AppSettingsBase::UpdateLocalization() {
  Localization* localization = Localization::Instance();
  _languageOptions = localization ? localization->SupportedLanguages() : std::vector<Localization::LanguageInfo>{};
  if (auto* d = languageDropdown.Get()) {
    std::vector<std::string> names;
    names.reserve(_languageOptions.size());
    for (const auto& option : _languageOptions) names.push_back(option.nativeLanguageName);
    d->ClearOptions();
    d->AddOptions(names);
  }
  // Rebuilding the options loses the selection, so the entry of the current language is chosen
  // again.
  SelectLanguageEntry(localization ? localization->Language() : FallbackLanguage);
  CheckDirty();
}

// Shows a language in the dropdown without applying it. The second of three options gives index 1;
// a language that is not listed shows the first entry, index 0. With no options there is nothing
// to select.
void AppSettingsBase::SelectLanguageEntry(SystemLanguage language) {
  Dropdown* d = languageDropdown.Get();
  if (!d || _languageOptions.empty()) return;
  int index = 0;
  for (size_t i = 0; i < _languageOptions.size(); ++i) {
    if (_languageOptions[i].language == language) {
      index = static_cast<int>(i);
      break;
    }
  }
  d->SetValueWithoutNotify(index);
  d->RefreshShownValue();
}

void AppSettingsBase::OnLanguageSelectionChanged() {
  Dropdown* d = languageDropdown.Get();
  Localization* localization = Localization::Instance();
  // The index is checked against the option list because it is used to read from it; a value
  // outside changes no language.
  if (d && localization && d->Value() >= 0 && static_cast<size_t>(d->Value()) < _languageOptions.size()) {
    // Copied first: the change notification rebuilds the option list.
    const SystemLanguage chosen = _languageOptions[static_cast<size_t>(d->Value())].language;
    localization->SetLanguage(chosen);
  }
  CheckDirty();
}

void AppSettingsBase::OnClosedCaptionChanged() { CheckDirty(); }

namespace {
// Both ends count as inside, and NaN does not, since it fails the comparison.
bool InPercentRange(float v) { return v >= 0 && v <= 100; }
}  // namespace

// Applies the slider at once so the player hears it: 50 percent becomes 0.5. A value outside 0 to
// 100 leaves the audio as it was, but the buttons are still checked. The music and sound effect
// handlers work the same way.
void AppSettingsBase::OnChangeMasterVolume(float value) {
  if (InPercentRange(value)) AudioManager::SetMasterVolume(value / 100);
  CheckDirty();
}

void AppSettingsBase::OnChangeMusicVolume(float value) {
  if (InPercentRange(value)) AudioManager::SetMusicVolume(value / 100);
  CheckDirty();
}

void AppSettingsBase::OnChangeSoundEffectVolume(float value) {
  if (InPercentRange(value)) AudioManager::SetSoundEffectVolume(value / 100);
  CheckDirty();
}

// Drops the fraction so that slight slider movement is no change: 79.2 and 79.9 both give 79.
// Crossing a whole number does count, as from 79.9 to 80.1.
int AppSettingsBase::WholePercent(float value) { return static_cast<int>(std::trunc(value)); }

// The language is read from Localization, because a selection is applied there immediately;
// captions and volumes are read from their controls. A control that is absent cannot make the
// settings dirty.
bool AppSettingsBase::IsDirty() const {
  const Localization* localization = Localization::Instance();
  if (localization && localization->Language() != _initialLanguage) return true;
  if (auto* t = _closedCaptionToggle.Get(); t && t->isOn() != _initialClosedCaption) return true;
  if (_parts.SoundEffectVolumeSlider &&
      WholePercent(_parts.SoundEffectVolumeSlider->Value()) != WholePercent(_initialSoundVolume)) {
    return true;
  }
  if (_parts.MusicVolumeSlider && WholePercent(_parts.MusicVolumeSlider->Value()) != WholePercent(_initialMusicVolume)) {
    return true;
  }
  // A master slider that is offered must count, or moving it alone could never be saved.
  if (_parts.MasterVolumeSlider &&
      WholePercent(_parts.MasterVolumeSlider->Value()) != WholePercent(_initialMasterVolume)) {
    return true;
  }
  return false;
}

// Looks for a RichText before a Text, in the same order as CheckDirty writes the label, so both
// reach the same component. Empty without a button or a text.
std::string AppSettingsBase::ResetButtonLabel() const {
  if (!_parts.ResetButton) return {};
  Object& o = _parts.ResetButton->GetObject();
  if (auto* rich = o.GetComponentInChildren<RichText>(true)) return rich->Value();
  if (auto* text = o.GetComponentInChildren<Text>(true)) return text->Value();
  return {};
}

// Keeps the buttons in step with IsDirty: saving is possible only with a change, and the reset
// button reads as close without one, matching what OnResetButton then does.
void AppSettingsBase::CheckDirty() {
  if (_ignoreChangeCount != 0) return;
  const bool dirty = IsDirty();
  if (_parts.SaveButton) _parts.SaveButton->SetInteractable(dirty);
  if (!_parts.ResetButton) return;
  const Localization* localization = Localization::Instance();
  const char* key = dirty ? "LABEL_BUTTON_RESET" : "LABEL_BUTTON_CLOSE";
  // Without localization the key itself is shown.
  const std::string label = localization ? localization->Lookup(key) : key;
  Object& o = _parts.ResetButton->GetObject();
  if (auto* rich = o.GetComponentInChildren<RichText>(true)) {
    rich->SetText(label);
  } else if (auto* text = o.GetComponentInChildren<Text>(true)) {
    text->SetText(label);
  }
}

// Returns controls and services to the baseline. CheckDirty is held off throughout, so the caller
// has to run it afterwards, as OnResetButton does.
void AppSettingsBase::ResetSettings() {
  ++_ignoreChangeCount;
  if (Localization* localization = Localization::Instance()) localization->SetLanguage(_initialLanguage);
  SelectLanguageEntry(_initialLanguage);
  if (auto* t = _closedCaptionToggle.Get()) t->SetIsOn(_initialClosedCaption);
  if (_parts.MusicVolumeSlider) _parts.MusicVolumeSlider->SetValueWithoutNotify(_initialMusicVolume);
  if (_parts.SoundEffectVolumeSlider) _parts.SoundEffectVolumeSlider->SetValueWithoutNotify(_initialSoundVolume);
  if (_parts.MasterVolumeSlider) _parts.MasterVolumeSlider->SetValueWithoutNotify(_initialMasterVolume);
  // The sliders were set without notifying, so the audio has to be told here. 50 percent goes back
  // as 0.5, even for a volume whose slider is absent.
  AudioManager::SetMusicVolume(_initialMusicVolume / 100);
  AudioManager::SetSoundEffectVolume(_initialSoundVolume / 100);
  AudioManager::SetMasterVolume(_initialMasterVolume / 100);
  --_ignoreChangeCount;
}

// Stores the present values, turning percent back into fractions. The baselines stay as they are,
// so IsDirty keeps comparing with the values from the last Prepare.
void AppSettingsBase::SaveSettings() {
  AppSettings* settings = AppSettings::Instance();
  if (!settings) return;
  if (const Localization* localization = Localization::Instance()) settings->SetLanguage(localization->Language());
  if (auto* t = _closedCaptionToggle.Get()) settings->SetUseClosedCaptions(t->isOn());
  if (_parts.MusicVolumeSlider) settings->SetMusicVolume(_parts.MusicVolumeSlider->Value() / 100);
  if (_parts.SoundEffectVolumeSlider) settings->SetSoundEffectVolume(_parts.SoundEffectVolumeSlider->Value() / 100);
  // Stored with the others when offered: the slider already changed what the player hears.
  if (_parts.MasterVolumeSlider) settings->SetMasterVolume(_parts.MasterVolumeSlider->Value() / 100);
}

void AppSettingsBase::OnSaveButton() {
  SaveSettings();
  if (OverlayManager* overlays = OverlayManager::Instance()) overlays->DismissOverlay();
}

// With changes, a press undoes them and leaves the overlay open, now labelled close; a further
// press finds nothing dirty and dismisses it.
void AppSettingsBase::OnResetButton() {
  if (!IsDirty()) {
    if (OverlayManager* overlays = OverlayManager::Instance()) overlays->DismissOverlay();
    return;
  }
  ResetSettings();
  CheckDirty();
}

void AppSettingsBase::OnExitAppButton() {
  if (_parts.ExitConfirmDialog) _parts.ExitConfirmDialog->SetActive(true);
}

void AppSettingsBase::OnCancelExit() {
  if (_parts.ExitConfirmDialog) _parts.ExitConfirmDialog->SetActive(false);
}

void AppSettingsBase::OnConfirmExit() {
  if (Application* app = Application::Current()) app->Quit();
}

}  // namespace Quorvane::UI
