// The settings base on a layout of its own that also offers a master volume slider.
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "tests/hub/HubFixture.h"
#include "ui/AppSettingsBase.h"
#include "ui/Build.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;

// Adds nothing but a concrete type with the inherited constructors, so the tests exercise the base
// behaviour itself.
class TestSettings final : public UI::AppSettingsBase {
 public:
  using AppSettingsBase::AppSettingsBase;
};

// What the scene builder hands to the tests. The pointers refer to objects that belong to the
// scene and are valid only while it is loaded.
struct Layout {
  TestSettings* Page = nullptr;
  UI::AppSettingsParts Parts;
};
// A global, because the builder is registered as a plain function that receives nothing but the
// scene and has no way to reach the fixture.
Layout g_layout;

Slider* MakeSlider(Object& parent, const std::string& name) {
  Object* o = UI::Build::Placed(parent, name, {0.5f, 0.5f}, {800, 100});
  auto* slider = o->AddComponent<Slider>();
  // Sliders work in percent while the stored and heard volumes run from 0 to 1, so 40 on the
  // slider is 0.40 in the settings.
  slider->SetRange(0, 100);
  return slider;
}

Button* MakeButton(Object& parent, const std::string& name) {
  return UI::Build::MakeButton(parent, name, name, UI::ButtonStyle::Primary, UI::Theme::Default(), {0.5f, 0.5f},
                               {400, 144});
}

// Builds one canvas with the settings page as its single overlay. The controls are made first and
// gathered in the parts, because the page takes them in its constructor.
void BuildSettingsScene(Scene& scene) {
  Object* root = Object::Create("Settings", scene);
  root->AddComponent<Core::Bootstrap>();
  root->AddComponent<Canvas>();
  Object* overlay = UI::Build::OverlayRoot(*root, "Overlay");
  UI::AppSettingsParts parts;
  Object* dropdown = UI::Build::Placed(*overlay, "Language", {0.5f, 0.1f}, {800, 144});
  dropdown->AddComponent<Image>();
  parts.LanguageDropdown = dropdown->AddComponent<Dropdown>();
  Object* track = UI::Build::Placed(*overlay, "Captions", {0.5f, 0.2f}, {200, 100});
  track->AddComponent<Selectable>();
  Object* fill = UI::Build::Stretched(*track, "Fill");
  Object* knob = UI::Build::Placed(*track, "Knob", {0, 0.5f}, {90, 90});
  parts.ClosedCaptionToggle = track->AddComponent<UI::SlideToggle>(&knob->Transform(), fill->AddComponent<Image>());
  parts.MasterVolumeSlider = MakeSlider(*overlay, "Master");
  parts.MusicVolumeSlider = MakeSlider(*overlay, "Music");
  parts.SoundEffectVolumeSlider = MakeSlider(*overlay, "Effects");
  parts.SaveButton = MakeButton(*overlay, "Save");
  parts.ResetButton = MakeButton(*overlay, "Reset");
  parts.ExitAppSection = UI::Build::Placed(*overlay, "Exit", {0.5f, 0.9f}, {800, 144});
  // Starts hidden on purpose: the first test expects it to be shown, which then has to be the work
  // of the page.
  parts.ExitAppSection->SetActive(false);
  parts.ExitAppButton = MakeButton(*parts.ExitAppSection, "Quit");
  // The opposite case: nothing here switches the dialog off, so finding it hidden after opening
  // shows that the page did it.
  parts.ExitConfirmDialog = UI::Build::Stretched(*overlay, "Confirm");
  parts.ConfirmExitButton = MakeButton(*parts.ExitConfirmDialog, "Yes");
  parts.CancelExitButton = MakeButton(*parts.ExitConfirmDialog, "No");
  Object* version = UI::Build::Placed(*overlay, "Version", {0.5f, 0.95f}, {800, 60});
  parts.VersionField = version->AddComponent<RichText>();
  // A scene of strings of its own, so the language list has entries.
  Object* cover = UI::Build::Stretched(*root, "Cover");
  auto* coverGroup = cover->AddComponent<CanvasGroup>();
  g_layout.Parts = parts;
  g_layout.Page = overlay->AddComponent<TestSettings>(parts);
  // The page is the only entry in the list and so has index 0, the number that Show asks for.
  root->AddComponent<UI::OverlayManager>(std::vector<UI::Page*>{g_layout.Page}, coverGroup);
}

class AppSettingsBaseTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // Clears pointers left from the scene of an earlier test; the check after loading then proves
    // that the builder has run again.
    g_layout = {};
    SceneManager::Register("SettingsTrial", BuildSettingsScene);
    // The hub's tables stand in as the scene's, for the language list.
    StartHubAlone();
    ASSERT_NE(_app->Scenes().LoadScene("SettingsTrial"), nullptr);
    _app->RunFrame();
    ASSERT_NE(g_layout.Page, nullptr);
    // Each volume starts at 50 %, away from both ends.
    AppSettings::Instance()->SetMasterVolume(0.5f);
    AppSettings::Instance()->SetMusicVolume(0.5f);
    AppSettings::Instance()->SetSoundEffectVolume(0.5f);
    // Opened only after the volumes are set, so the sliders start from them: 0.5 is shown as 50.
    Show();
  }
  void Show() {
    UI::OverlayManager::Instance()->EnqueueOverlay(0, nullptr);
    // Gives the overlay time to finish opening before a test touches it.
    Expect(_driver->Wait(0.5));
    ASSERT_TRUE(g_layout.Page->GetObject().ActiveInHierarchy());
  }
  TestSettings& Page() { return *g_layout.Page; }
  const UI::AppSettingsParts& Parts() { return g_layout.Parts; }
  bool SaveEnabled() { return Parts().SaveButton->IsInteractable(); }
};

TEST_F(AppSettingsBaseTest, OpensCleanWithTheQuitSectionShownAndItsConfirmationHidden) {
  EXPECT_FALSE(Page().IsDirty());
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(Page().ResetButtonLabel(), "Close");
  EXPECT_TRUE(Parts().ExitAppSection->ActiveSelf());
  EXPECT_FALSE(Parts().ExitConfirmDialog->ActiveSelf());
  EXPECT_EQ(Parts().VersionField->Value(), "Version " + Screen::Version());
  ASSERT_FALSE(Page().LanguageOptions().empty());
  EXPECT_EQ(Page().LanguageOptions()[0].nativeLanguageName, "English");
  Page().OnExitAppButton();
  EXPECT_TRUE(Parts().ExitConfirmDialog->ActiveSelf());
  Page().OnCancelExit();
  EXPECT_FALSE(Parts().ExitConfirmDialog->ActiveSelf());
  // Reset on a clean overlay closes it.
  Page().OnResetButton();
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(UI::OverlayManager::Instance()->IsShowing());
}

TEST_F(AppSettingsBaseTest, OnlyAWholePercentMakesAVolumeDirtyAndItIsHeardAtOnce) {
  struct Case {
    const char* Name;
    // Pick chooses the slider to move and Heard reads the matching volume from the audio manager,
    // so one loop body serves all three rows.
    Slider* (*Pick)(const UI::AppSettingsParts&);
    float (*Heard)();
  };
  const Case cases[] = {
      {"music", [](const UI::AppSettingsParts& p) { return p.MusicVolumeSlider; }, &AudioManager::GetMusicVolume},
      {"effects", [](const UI::AppSettingsParts& p) { return p.SoundEffectVolumeSlider; },
       &AudioManager::GetSoundEffectVolume},
      // Offered, so it must count: otherwise moving it alone could never be saved.
      {"master", [](const UI::AppSettingsParts& p) { return p.MasterVolumeSlider; }, &AudioManager::GetMasterVolume},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Slider* slider = c.Pick(Parts());
    const float start = slider->Value();
    ASSERT_FLOAT_EQ(start, 50);
    // At 50.4 the audio already plays at 0.504, yet the page stays clean; at 51 a whole percent
    // has changed and saving becomes possible.
    slider->SetValue(start + 0.4f);
    EXPECT_FALSE(Page().IsDirty());
    EXPECT_NEAR(c.Heard(), (start + 0.4f) / 100, 1e-5);
    slider->SetValue(start + 1);
    EXPECT_TRUE(Page().IsDirty());
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(Page().ResetButtonLabel(), "Reset");
    // Also puts the page back to clean, so the next row starts without a change left over from
    // this one.
    Page().OnResetButton();
    EXPECT_FALSE(Page().IsDirty());
    EXPECT_NEAR(c.Heard(), start / 100, 0.01f) << "reset undoes what was heard";
    EXPECT_EQ(Page().ResetButtonLabel(), "Close");
  }
}

TEST_F(AppSettingsBaseTest, AVolumeOutsideThePercentRangeChangesNothing) {
  const float music = AudioManager::GetMusicVolume();
  const float master = AudioManager::GetMasterVolume();
  const float effects = AudioManager::GetSoundEffectVolume();
  // The sliders stop at 0 and 100, so the handlers are called directly. The values lie just below
  // the range, just above it and far beyond it.
  for (float v : {-1.0f, 100.5f, 250.0f}) {
    Page().OnChangeMusicVolume(v);
    Page().OnChangeMasterVolume(v);
    Page().OnChangeSoundEffectVolume(v);
  }
  EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), music);
  EXPECT_FLOAT_EQ(AudioManager::GetMasterVolume(), master);
  EXPECT_FLOAT_EQ(AudioManager::GetSoundEffectVolume(), effects);
}

TEST_F(AppSettingsBaseTest, SavingStoresEveryOfferedValueIncludingTheMasterVolume) {
  Parts().MasterVolumeSlider->SetValue(40);
  Parts().MusicVolumeSlider->SetValue(33);
  Parts().SoundEffectVolumeSlider->SetValue(66);
  Parts().ClosedCaptionToggle->Toggle();
  // Index 2 needs at least three languages in the list; the hub's string tables supply them.
  Parts().LanguageDropdown->SetValue(2);
  const SystemLanguage chosen = Page().LanguageOptions()[2].language;
  EXPECT_EQ(Localization::Instance()->Language(), chosen) << "the language switches at once";
  Page().OnSaveButton();
  AppSettings* s = AppSettings::Instance();
  EXPECT_NEAR(s->MasterVolume(), 0.40f, 1e-5);
  EXPECT_NEAR(s->MusicVolume(), 0.33f, 1e-5);
  EXPECT_NEAR(s->SoundEffectVolume(), 0.66f, 1e-5);
  EXPECT_TRUE(s->UseClosedCaptions());
  EXPECT_EQ(s->Language(), chosen);
  // Reads the store by key, past the settings object. The default of -1 cannot be mistaken for a
  // saved volume.
  EXPECT_NEAR(SettingsStore::Instance().GetFloat(AppSettings::MasterVolumeKey, -1), 0.40f, 1e-5);
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(UI::OverlayManager::Instance()->IsShowing());
}

TEST_F(AppSettingsBaseTest, ResetPutsTheLanguageAndCaptionsBackWithoutStoringAnything) {
  const SystemLanguage initial = Localization::Instance()->Language();
  const bool captions = AppSettings::Instance()->UseClosedCaptions();
  Parts().LanguageDropdown->SetValue(1);
  Parts().ClosedCaptionToggle->Toggle();
  // Makes sure that entry 1 really is another language; otherwise the check after the reset would
  // pass without proving anything.
  ASSERT_NE(Localization::Instance()->Language(), initial);
  EXPECT_TRUE(Page().IsDirty());
  Page().OnResetButton();
  EXPECT_EQ(Localization::Instance()->Language(), initial);
  // The list must return to its first entry together with the language, so that the control and
  // the text agree.
  EXPECT_EQ(Parts().LanguageDropdown->Value(), 0);
  EXPECT_EQ(Parts().ClosedCaptionToggle->isOn(), captions);
  EXPECT_FALSE(Page().IsDirty());
  EXPECT_TRUE(g_layout.Page->GetObject().ActiveInHierarchy()) << "reset of a dirty overlay keeps it open";
  // The settings still hold the old captions value, since the toggle changed the page and nothing
  // was saved.
  EXPECT_EQ(AppSettings::Instance()->UseClosedCaptions(), captions);
}

}  // namespace
}  // namespace Quorvane::Testing
