// The hub driven through the automation interface on the headless app.
#include <cmath>

#include "engine/base/Json.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "hub/AppSettingsPage.h"
#include "hub/HubCredits.h"
#include "hub/HubScreenGameButton.h"
#include "ui/Build.h"
#include "hub/HubContent.h"
#include "tests/hub/HubFixture.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;

// The driver and TextAt take paths that begin with the root object's name, "Hub". RichAt searches
// below that root, so its callers leave the "Hub/" off.
constexpr const char* Settings = "Hub/AppSettings";
constexpr const char* Credits = "Hub/Credits";
constexpr const char* Heading = "Hub/HubMainPage/Heading";

// Helpers shared by the hub tests. They reach into the running app, its overlays and its scenes,
// so a test calls StartHubAlone before using them.
class HubFlow : public HubTest {
 protected:
  // The cast gives null when the slot for the settings holds another type of page. EXPECT is used
  // because ASSERT cannot return from a function with a result; the failure is recorded and the
  // null is still handed back.
  Hub::Page::AppSettingsPage* SettingsPage() {
    auto* page = dynamic_cast<Hub::Page::AppSettingsPage*>(Overlays().OverlayAt(Hub::ToInt(Hub::HubOverlayId::AppSettings)));
    EXPECT_NE(page, nullptr);
    return page;
  }
  // The ASSERT at the end leaves only this helper, so after a failed opening the calling test
  // still runs on.
  void OpenSettings() {
    Expect(_driver->Tap("Hub/HubMainPage/SettingsButton"));
    Expect(_driver->Wait(0.5));
    ASSERT_EQ(Overlays().CurrentOverlayId(), Hub::ToInt(Hub::HubOverlayId::AppSettings));
  }
  // The markup of a rich text under the hub's root.
  std::string RichAt(const std::string& path) {
    // Each step passes a null along, and the text returned at the end names the path. A missing
    // object therefore shows as a readable mismatch in the test's output and not as a crash.
    Scene* hub = _app->Scenes().GetScene("Hub");
    Object* root = hub ? hub->FindRoot("Hub") : nullptr;
    Object* o = root ? root->Find(path) : nullptr;
    auto* rich = o ? o->GetComponent<RichText>() : nullptr;
    return rich ? rich->Value() : "<no rich text at " + path + ">";
  }
  // A tap on the slider's track at `fraction` of its width.
  void TapSlider(const std::string& path, float fraction) {
    auto node = _driver->Find(path);
    ASSERT_TRUE(node.has_value()) << path;
    const auto& r = node->ScreenRect;
    // The track runs 30 units in from each end of the 840-unit control.
    const float inset = r.W * 30.0f / 840.0f;
    // For a control measured at 420 wide the inset is 15, so a fraction of 0.8 lands 15 + 390 *
    // 0.8 = 327 from the left edge.
    const float x = r.X + inset + (r.W - 2 * inset) * fraction;
    Automation::Target at;
    at.X = x;
    at.Y = r.Y + r.H / 2;
    // Press and release use the same touch id and the same point, with a frame between them so
    // that the press is handled on its own before the release.
    Expect(_driver->Touch(Automation::TouchPhase::Down, 1, at));
    Expect(_driver->Frames(1));
    Expect(_driver->Touch(Automation::TouchPhase::Up, 1, at));
    Expect(_driver->Frames(1));
  }
};

// The test asks only for the hub, so the one counted load of "Core" is the one that starting the
// hub brought about.
TEST_F(HubFlow, StartingTheHubAloneLoadsTheCoreOnceBesideIt) {
  StartHubAlone();
  EXPECT_EQ(Count(_loads, "Core"), 1);
  EXPECT_EQ(_app->Scenes().ActiveScene()->Name(), "Hub") << "the core joins the hub, it does not take over";
  ASSERT_NE(Hub::HubScreenManager::Instance(), nullptr);
  EXPECT_NE(Core::SceneWrangler::Instance(), nullptr);
  // The hub's own tables are in use, on top of the common ones.
  EXPECT_EQ(TextAt(Heading), "Choose a game");
  EXPECT_EQ(TextAt("Hub/HubMainPage/Games/Game_PROTOTYPING/Name"), "Prototyping");
  // The core loaded beside the hub must not displace the hub's context, because Localization looks
  // in the scene context before the common tables.
  EXPECT_EQ(Localization::Instance()->SceneContext(), Hub::HubScreenManager::Instance()->Context());
}

// The single counted load is the test's own. Comparing the scene pointers also shows that the hub
// kept the existing core and did not replace it.
TEST_F(HubFlow, AHubStartedBesideALoadedCoreDoesNotLoadASecondOne) {
  ASSERT_NE(_app->Scenes().LoadScene("Core"), nullptr);
  Scene* core = _app->Scenes().GetScene("Core");
  StartHubAlone();
  EXPECT_EQ(Count(_loads, "Core"), 1);
  EXPECT_EQ(_app->Scenes().GetScene("Core"), core);
}

// The expected state comes from SceneManager::IsRegistered at run time, so the test holds
// whichever of the first three games are built in.
TEST_F(HubFlow, GamesWithoutASceneAreHiddenAndTheOthersShow) {
  StartHubAlone();
  // Only games whose scene can be built are offered.
  for (const char* id : {"PILFERWATCH", "TUMBLECRAG", "SLIPSTREAK", "PROTOTYPING"}) {
    const std::string path = std::string("Hub/HubMainPage/Games/Game_") + id;
    // The std::string on the right makes these comparisons go by content; two plain char pointers
    // would be compared by address.
    std::string scene = id == std::string("PILFERWATCH") ? "Pilferwatch"
                        : id == std::string("TUMBLECRAG") ? "Tumblecrag"
                        : id == std::string("SLIPSTREAK") ? "Slipstreak"
                                                          : "Prototyping";
    if (SceneManager::IsRegistered(scene)) {
      Expect(_driver->ExpectActive(path));
    } else {
      Expect(_driver->ExpectInactive(path));
    }
  }
  // Prototyping is required outright, since the launch tests below tap its tile.
  auto shown = _driver->Find("Hub/HubMainPage/Games/Game_PROTOTYPING");
  ASSERT_TRUE(shown.has_value());
  EXPECT_TRUE(shown->Visible);
}

TEST_F(HubFlow, TheSettingsOpenOnceHoweverQuicklyTheyAreAskedFor) {
  StartHubAlone();
  Hub::HubScreenManager* hub = Hub::HubScreenManager::Instance();
  ASSERT_NE(hub, nullptr);
  // No frame passes between the two calls. The first must make the settings current at once, or
  // the second would be queued and reopen them after they close.
  hub->ShowAppSettings();
  hub->ShowAppSettings();
  EXPECT_EQ(Overlays().CurrentOverlayId(), Hub::ToInt(Hub::HubOverlayId::AppSettings));
  EXPECT_EQ(Overlays().QueuedCount(), 0u) << "the second request found the settings current";
  // Two taps on the button in a row add nothing either.
  Expect(_driver->Tap("Hub/HubMainPage/SettingsButton"));
  Expect(_driver->Tap("Hub/HubMainPage/SettingsButton"));
  EXPECT_EQ(Overlays().QueuedCount(), 0u);
  Expect(_driver->Wait(0.5));
  Expect(_driver->ExpectActive(Settings));
  // Closing it leaves the hub with nothing waiting to come back.
  Expect(_driver->Tap("Hub/AppSettings/Card/ResetButton"));
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(Overlays().IsShowing());
  Expect(_driver->ExpectInactive(Settings));
}

// Choosing a language is a preview: Localization switches at once, while AppSettings keeps the
// stored language until a save. Reset goes back to the stored one, which is why the last check
// reads AppSettings.
TEST_F(HubFlow, GermanRetranslatesTheHubAtOnceAndResetBringsEnglishBack) {
  StartHubAlone();
  OpenSettings();
  // The reset button has two roles. With nothing changed it reads "Close" and closes the overlay;
  // with an unsaved change it takes the LABEL_BUTTON_RESET text, undoes the change and leaves the
  // overlay open.
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/ResetButton/Label"), "Close");
  Expect(_driver->Tap("Hub/AppSettings/Card/LanguageDropdown"));
  // The list has to be open before its entry can be found by its text.
  Expect(_driver->Frames(2));
  Expect(_driver->TapText("Deutsch"));
  Expect(_driver->Frames(2));
  EXPECT_EQ(Localization::Instance()->Language(), SystemLanguage::German);
  EXPECT_EQ(TextAt(Heading), "Wähle ein Spiel") << "the hub page beneath re-translated";
  // Comparing with Lookup checks that the label was refreshed without repeating the table's
  // wording. The literal heading above has already shown that the texts really are German.
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/Title"), Localization::Instance()->Lookup("SETTINGS_TITLE"));
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/ResetButton/Label"), Localization::Instance()->Lookup("LABEL_BUTTON_RESET"));
  auto save = _driver->Find("Hub/AppSettings/Card/SaveButton");
  ASSERT_TRUE(save.has_value());
  // The unsaved language is what makes saving possible.
  EXPECT_TRUE(save->Interactable);

  Expect(_driver->Tap("Hub/AppSettings/Card/ResetButton"));
  Expect(_driver->Frames(2));
  EXPECT_EQ(Localization::Instance()->Language(), SystemLanguage::English);
  EXPECT_EQ(TextAt(Heading), "Choose a game");
  // The label is back to "Close", so the page again counts as unchanged.
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/ResetButton/Label"), "Close");
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/LanguageDropdown/Caption"), "English");
  EXPECT_TRUE(_driver->ExpectActive(Settings).Ok) << "a reset keeps the overlay open";
  EXPECT_EQ(AppSettings::Instance()->Language(), SystemLanguage::English) << "nothing was stored";
}

TEST_F(HubFlow, ASavedVolumeIsStoredAndShownNextTime) {
  StartHubAlone();
  OpenSettings();
  // Taken before the slider moves, to tell the stored volume from the live one: the slider drives
  // AudioManager at once, but AppSettings changes only on saving.
  const float before = AppSettings::Instance()->MusicVolume();
  TapSlider("Hub/AppSettings/Card/MusicSlider", 0.8f);
  // This pointer is used again after the overlay has closed and reopened, so the test relies on
  // the page being kept and not rebuilt.
  Slider* slider = SettingsPage()->Parts().MusicVolumeSlider;
  ASSERT_NE(slider, nullptr);
  const float chosen = slider->Value();
  // The slider counts in percent while the audio and stored volumes are fractions: a tap at 0.8
  // gives about 80, which must arrive as about 0.8. The tolerance of 5 covers the rounding of the
  // tap's position.
  EXPECT_NEAR(chosen, 80, 5) << "the handle lands near the tap";
  EXPECT_NEAR(AudioManager::GetMusicVolume(), chosen / 100, 1e-4) << "heard at once";
  EXPECT_FLOAT_EQ(AppSettings::Instance()->MusicVolume(), before) << "not stored before saving";
  // The cast drops a fraction, so a value of 80.6 would be expected to read "80%".
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/MusicValue"), std::to_string(static_cast<int>(chosen)) + "%");

  Expect(_driver->Tap("Hub/AppSettings/Card/SaveButton"));
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(Overlays().IsShowing());
  EXPECT_NEAR(AppSettings::Instance()->MusicVolume(), chosen / 100, 1e-4);
  // On disk, where the next run reads it.
  const auto stored = Files::ReadAllText(SettingsStore::Instance().FilePath());
  // Stops here when the file is missing, because the next line dereferences the optional.
  ASSERT_TRUE(stored.has_value());
  const Json::Value doc = Json::Value::parse(*stored);
  // Both keys are checked before the lookup below, and a failure prints the whole stored file.
  ASSERT_TRUE(doc.contains("floats") && doc["floats"].contains(AppSettings::MusicVolumeKey)) << *stored;
  EXPECT_NEAR(doc["floats"][AppSettings::MusicVolumeKey].get<double>(), chosen / 100, 1e-4);

  // Opening again shows that the page starts from the saved volume. The "Close" label means that
  // this volume now counts as unchanged and not as a pending edit.
  OpenSettings();
  EXPECT_NEAR(slider->Value(), chosen, 1e-3);
  EXPECT_EQ(TextAt("Hub/AppSettings/Card/ResetButton/Label"), "Close");
}

// The credits take the place of the settings, which go inactive meanwhile and must return by
// themselves when the credits close.
TEST_F(HubFlow, CreditsOpenFromTheSettingsAndGoBackToThem) {
  StartHubAlone();
  OpenSettings();
  Expect(_driver->Tap("Hub/AppSettings/Card/CreditsButton"));
  Expect(_driver->Wait(0.6));
  Expect(_driver->ExpectActive(Credits));
  Expect(_driver->ExpectInactive(Settings));
  // The acknowledgements and the marked places of the publisher's lists.
  const std::string openSource = RichAt("Credits/Card/Viewport/Content/OpenSource");
  // These are searches and not full comparisons, as the text lists more than the parts checked
  // here.
  EXPECT_NE(openSource.find("SDL2_ttf"), std::string::npos);
  EXPECT_NE(openSource.find("Licence: zlib License"), std::string::npos);
  EXPECT_NE(openSource.find("Used by SDL2_image"), std::string::npos) << "usedBy names the component";
  const std::string pending = Localization::Instance()->Lookup("CREDITS_LIST_PENDING");
  // A list without names shows the pending text in place of an empty field; the test with names
  // further down covers the other case.
  EXPECT_EQ(RichAt("Credits/Card/Viewport/Content/Backers"), pending);
  EXPECT_EQ(RichAt("Credits/Card/Viewport/Content/Playtesters"), pending);

  Expect(_driver->Tap("Hub/Credits/Card/BackButton"));
  Expect(_driver->Wait(0.6));
  Expect(_driver->ExpectInactive(Credits));
  Expect(_driver->ExpectActive(Settings));
  // The settings are the current overlay again, not merely visible, so the back key below reaches
  // them.
  EXPECT_EQ(Overlays().CurrentOverlay(), SettingsPage());
  // The back key on the clean settings closes them.
  Expect(_driver->PressKey("escape"));
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(Overlays().IsShowing());
}

TEST_F(HubFlow, ATileLaunchesItsGameBehindTheCoverHeldTwoSecondsAndTheHubGoes) {
  StartHubAlone();
  // Taken before the tap, so the measured span can only be longer than the time the cover was
  // held. Unscaled time keeps a changed time scale from affecting it.
  const double start = Time::UnscaledTime();
  Expect(_driver->Tap("Hub/HubMainPage/Games/Game_PROTOTYPING"));
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  ASSERT_NE(wrangler, nullptr);
  // The cover is checked before the test runs further frames, since it has to be up before the hub
  // starts to go.
  ASSERT_TRUE(wrangler->IsCoverVisible());
  ASSERT_TRUE(wrangler->ActiveGame().has_value());
  EXPECT_EQ(wrangler->ActiveGame()->SceneName, "Prototyping");
  EXPECT_NE(wrangler->InterstitialImage()->PicturePath().find("hub/pictures/interstitial_prototyping.svg"),
            std::string::npos);
  // A negative value means the cover is still up. The loop ends at the first frame without it, and
  // the limit of 600 frames turns a stuck cover into a failure in place of an endless wait.
  double coverGone = -1;
  for (int i = 0; i < 600 && coverGone < 0; ++i) {
    Expect(_driver->Frames(1));
    if (!wrangler->IsCoverVisible()) coverGone = Time::UnscaledTime();
  }
  ASSERT_GE(coverGone, 0) << "the cover never went";
  EXPECT_GE(coverGone - start, Core::SceneWrangler::DefaultMinInterstitialHoldTime);
  EXPECT_TRUE(_app->Scenes().IsLoaded("Prototyping"));
  EXPECT_FALSE(_app->Scenes().IsLoaded("Hub"));
  // The manager goes with its scene, so a pointer to it must not be kept across a launch.
  EXPECT_EQ(Hub::HubScreenManager::Instance(), nullptr);
  EXPECT_EQ(Count(_loads, "Core"), 1);
}

TEST_F(HubFlow, ReturningFromTheGameBuildsTheHubAfreshBesideTheSameCore) {
  StartHubAlone();
  Scene* core = _app->Scenes().GetScene("Core");
  Expect(_driver->Tap("Hub/HubMainPage/Games/Game_PROTOTYPING"));
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  // Waits until the transition and the cover are both over, for at most 600 frames; the ASSERT
  // after it catches a timeout. The wrangler pointer serves both trips because the core stays
  // loaded throughout.
  for (int i = 0; i < 600 && (wrangler->IsTransitioning() || wrangler->IsCoverVisible()); ++i) Expect(_driver->Frames(1));
  ASSERT_FALSE(_app->Scenes().IsLoaded("Hub"));
  // No hub is loaded to hear this change, so the next hub has to take the language from
  // Localization while it is built.
  Localization::Instance()->SetLanguage(SystemLanguage::French);
  wrangler->ReturnToHub();
  for (int i = 0; i < 600 && (wrangler->IsTransitioning() || wrangler->IsCoverVisible()); ++i) Expect(_driver->Frames(1));
  ASSERT_TRUE(_app->Scenes().IsLoaded("Hub"));
  EXPECT_FALSE(_app->Scenes().IsLoaded("Prototyping"));
  EXPECT_EQ(_app->Scenes().GetScene("Core"), core);
  EXPECT_EQ(Count(_loads, "Core"), 1);
  ASSERT_NE(Hub::HubScreenManager::Instance(), nullptr);
  // The first hub's context went with its scene, so the new hub has to install its own.
  EXPECT_EQ(Localization::Instance()->SceneContext(), Hub::HubScreenManager::Instance()->Context());
  // The lookup alone would also match if both sides had stayed English, so the next check rules
  // that out.
  EXPECT_EQ(TextAt(Heading), Localization::Instance()->Lookup("HUB_CHOOSE_GAME"));
  EXPECT_NE(TextAt(Heading), "Choose a game") << "the new hub speaks the language chosen meanwhile";
  // The settings open on the fresh hub.
  OpenSettings();
}

// Escape takes the same two steps as the reset button: the first press undoes the unsaved language
// and keeps the settings open, and the second finds nothing to undo and closes them.
TEST_F(HubFlow, TheBackKeyUndoesUnsavedChangesBeforeItCloses) {
  StartHubAlone();
  OpenSettings();
  // Sets the value directly, without opening the list. The test relies only on entry 2 not being
  // English, which the next line checks.
  SettingsPage()->Parts().LanguageDropdown->SetValue(2);
  ASSERT_NE(Localization::Instance()->Language(), SystemLanguage::English);
  Expect(_driver->PressKey("escape"));
  Expect(_driver->Frames(2));
  EXPECT_EQ(Localization::Instance()->Language(), SystemLanguage::English);
  Expect(_driver->ExpectActive(Settings));
  Expect(_driver->PressKey("escape"));
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(Overlays().IsShowing());
}

TEST_F(HubFlow, AGameButtonThatDoesNotLaunchOnClickLeavesTheHub) {
  StartHubAlone();
  GameInfo info;
  info.SceneName = "Prototyping";
  info.AssetBundleName = "prototyping";
  Button* button = UI::Build::MakeButton(*_app->Scenes().GetScene("Hub")->FindRoot("Hub"), "Quiet", "Quiet",
                                         UI::ButtonStyle::Primary, UI::Theme::Default(), {0.5f, 0.5f}, {400, 400});
  // The second argument turns launching off; the button's own OnClick still fires.
  auto* game = button->GetObject().AddComponent<Hub::HubScreenGameButton>(info, false);
  ASSERT_FALSE(game->LaunchOnClick());
  int clicks = 0;
  // Without this count, a tap that missed the button would also leave the hub loaded and let the
  // test pass.
  button->OnClick.AddListener([&clicks] { ++clicks; });
  Expect(_driver->Frames(1));
  Expect(_driver->Tap("Hub/Quiet"));
  ASSERT_EQ(clicks, 1) << "the tap reached the button";
  EXPECT_FALSE(Core::SceneWrangler::Instance()->IsTransitioning());
  EXPECT_TRUE(_app->Scenes().IsLoaded("Hub"));
}

TEST_F(HubFlow, TheWebButtonOpensThePublishersAddressFromTheSettings) {
  // A stored address wins over the catalog's, which applies when nothing is stored, as
  // TheDefaultWebAddressIsTheCatalogs shows.
  SettingsStore::Instance().SetString(Hub::PublisherWebsiteKey, "https://publisher.example.org/games");
  StartHubAlone();
  EXPECT_EQ(Hub::HubScreenManager::Instance()->WebsiteAddress(), "https://publisher.example.org/games");
  Expect(_driver->Tap("Hub/HubMainPage/WebsiteButton"));
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(_backend->OpenedUrls().empty());
  EXPECT_EQ(_backend->OpenedUrls().back(), "https://publisher.example.org/games");
}

TEST_F(HubFlow, OnlyWebAddressesGoToTheBrowserAndARefusalIsShown) {
  struct Case {
    const char* Address;
    bool Web;
  };
  const Case cases[] = {
      {"https://www.example.com/", true},  {"HTTP://example.org/a?b=c", true}, {"https://", false},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false},     {"", false},
      {"https://exa mple.com/", false},    {"intent://open#Intent;end", false},
  };
  // IsWebAddress is static, so the rule is tested before there is a hub.
  for (const Case& c : cases) EXPECT_EQ(Hub::HubScreenManager::IsWebAddress(c.Address), c.Web) << c.Address;

  // Now the same rule through the button: a refused address must leave the browser alone and bring
  // up the message overlay.
  SettingsStore::Instance().SetString(Hub::PublisherWebsiteKey, "file:///etc/passwd");
  StartHubAlone();
  Expect(_driver->Tap("Hub/HubMainPage/WebsiteButton"));
  EXPECT_TRUE(_backend->OpenedUrls().empty());
  Expect(_driver->Wait(0.5));
  EXPECT_EQ(Overlays().CurrentOverlayId(), Hub::ToInt(Hub::HubOverlayId::Message));
  Expect(_driver->ExpectVisibleText(Localization::Instance()->Lookup("HUB_WEBSITE_FAILED")));
  Expect(_driver->TapText("Close"));
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(Overlays().IsShowing());
}

TEST_F(HubFlow, TheDefaultWebAddressIsTheCatalogs) {
  StartHubAlone();
  const auto catalog = Hub::LoadCatalog(Hub::CatalogFile());
  ASSERT_TRUE(catalog.has_value());
  // Two empty addresses would compare equal below and prove nothing.
  ASSERT_FALSE(catalog->publisherWebsite.empty());
  EXPECT_EQ(Hub::HubScreenManager::Instance()->WebsiteAddress(), catalog->publisherWebsite);
  // These are the four games whose tiles are checked above, so a change to the catalog has to be
  // matched in both tests.
  EXPECT_EQ(catalog->games.size(), 4u);
}

TEST_F(HubFlow, CreditsShowThePublishersNamesOneALineWhenThereAreSome) {
  StartHubAlone();
  auto credits = Hub::LoadCredits(Hub::CreditsFile());
  ASSERT_TRUE(credits.has_value());
  // Only the backers get names, so one page shows both outcomes: a filled list here and the
  // pending text for the playtesters.
  credits->backers.names = {"First Backer Entry", "Second <Backer> Entry"};
  // The page is put together by hand on an object of its own, apart from the hub's real credits
  // overlay, so that it can take the altered data.
  Object* host = Object::Create("CreditsTrial", *_app->Scenes().GetScene("Hub"));
  Hub::Page::HubCreditsParts parts;
  parts.BackersField = Object::Create("Backers", host)->AddComponent<RichText>();
  parts.PlaytestersField = Object::Create("Playtesters", host)->AddComponent<RichText>();
  auto* page = host->AddComponent<Hub::Page::HubCredits>(*credits, parts);
  // Prepare fills the fields from the credits, so it has to run before they are read.
  page->Prepare();
  // BackersText gives the plain names, one a line; the field holds the same names made ready for
  // markup, which is why the two are checked differently.
  EXPECT_EQ(page->BackersText(), "First Backer Entry\nSecond <Backer> Entry");
  // A name is shown as written, never read as markup.
  EXPECT_EQ(parts.BackersField->Value().find("<Backer>"), std::string::npos);
  // Only the opening bracket is altered, so the rest of the name stays intact in the field.
  EXPECT_NE(parts.BackersField->Value().find("Backer> Entry"), std::string::npos);
  EXPECT_NE(parts.BackersField->Value().find("First Backer Entry\nSecond"), std::string::npos);
  EXPECT_EQ(parts.PlaytestersField->Value(), Localization::Instance()->Lookup("CREDITS_LIST_PENDING"));
  // Every acknowledged component, in the current language.
  Localization::Instance()->SetLanguage(SystemLanguage::German);
  // The markup is built when asked for, so it follows the switch to German made after Prepare.
  const std::string markup = page->OpenSourceMarkup();
  for (const auto& component : credits->openSource.components) {
    EXPECT_NE(markup.find(component.name), std::string::npos) << component.id;
  }
  EXPECT_NE(markup.find(Localization::Instance()->Lookup("CREDITS_NOTE_LIBSNDFILE")), std::string::npos);
  page->End();
}


TEST_F(HubFlow, AGameWhoseBundleIsMissingBringsThePlayerBackWithAMessage) {
  StartHubAlone();
  GameInfo info;
  // The scene is a real one, so it is the bundle that makes this launch fail, after the cover is
  // already up.
  info.SceneName = "Prototyping";
  info.AssetBundleName = "no-such-bundle";
  Hub::HubScreenManager::Instance()->LaunchGame(info);
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  ASSERT_TRUE(wrangler->IsCoverVisible());
  for (int i = 0; i < 600 && (wrangler->IsTransitioning() || wrangler->IsCoverVisible()); ++i) Expect(_driver->Frames(1));
  EXPECT_FALSE(wrangler->IsCoverVisible()) << "never left behind the cover";
  EXPECT_TRUE(_app->Scenes().IsLoaded("Hub"));
  EXPECT_FALSE(_app->Scenes().IsLoaded("Prototyping"));
  // The message overlay appears on the hub once the cover is gone, so the test gives it time
  // before looking.
  Expect(_driver->Wait(0.5));
  EXPECT_EQ(Overlays().CurrentOverlayId(), Hub::ToInt(Hub::HubOverlayId::Message));
  Expect(_driver->ExpectVisibleText(Localization::Instance()->Lookup("LOADING_FAILED_TITLE")));
  // The message has a placeholder that is filled with the scene's name.
  Expect(_driver->ExpectVisibleText(Localization::Instance()->Format("LOADING_FAILED_MESSAGE", {"Prototyping"})));
  Expect(_driver->TapText("Close"));
  Expect(_driver->Wait(0.6));
  EXPECT_FALSE(Overlays().IsShowing());
}

}  // namespace
}  // namespace Quorvane::Testing
