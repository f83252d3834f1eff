/*
 * Drives the four localized text components through frames of a running app and checks what each
 * one shows as keys, languages, contexts and enabled state change. The fixture writes common
 * tables to disk and holds a separate scene context, which a test installs itself so that it can
 * also begin without one. GREETING and TITLE come from the scene tables, LABEL_BUTTON_CLOSE from
 * the common ones. Components pick up their key and first text when a frame runs; later changes to
 * the service reach them directly, as long as they are enabled and their context has not been
 * replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Application.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTextRich.h"
#include "localization/Localizer.h"
#include "localization/LocalizerRich.h"
#include "tests/localization/LocalizationTestSupport.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;
using UI::LocalizedText;
using UI::LocalizedTextRich;
using UI::Localizer;
using UI::LocalizerRich;

// A service with common tables, a scene context in English and German, and a running app.
class TextComponentTest : public ServicesTest {
 protected:
  // The base set-up comes first because the common folder is placed under _dataDir. The folder has
  // to be registered before a test first calls Service().
  void SetUp() override {
    ServicesTest::SetUp();
    // The components reach the service through Instance, which reads the common tables here.
    const std::string common = _dataDir + "/common";
    std::filesystem::create_directories(common);
    ASSERT_TRUE(Engine::Files::WriteAllText(common + "/English.json",
                                            TableText(SystemLanguage::English, {{"LABEL_BUTTON_CLOSE", "Close"}})));
    ASSERT_TRUE(Engine::Files::WriteAllText(common + "/German.json",
                                            TableText(SystemLanguage::German, {{"LABEL_BUTTON_CLOSE", "Schließen"}})));
    Localization::SetCommonTablesFolder(common);
    AddTable(_scene, SystemLanguage::English, {{"GREETING", "Hello"}, {"TITLE", "<b>Chase</b>"}});
    AddTable(_scene, SystemLanguage::German, {{"GREETING", "Hallo"}, {"TITLE", "<b>Jagd</b>"}});
    _app = std::make_unique<Application>();
  }
  // The app goes first, while the service its components use still exists. The service is then
  // reset while _scene is alive, since fixture members are destroyed only after TearDown returns.
  void TearDown() override {
    _app.reset();
    Localization::ResetForTesting();
    Localization::SetCommonTablesFolder({});
    ServicesTest::TearDown();
  }
  Localization& Service() { return *Localization::Instance(); }
  // The service is handed the address of a fixture member, so _scene has to outlive its use there.
  void InstallScene() { Service().SetContext(&_scene); }

  LocalizationContext _scene{"Trial"};
  std::unique_ptr<Application> _app;
};

TEST_F(TextComponentTest, EveryComponentTakesItsKeyFromTheEditorTextAtStartAndFollowsTheLanguage) {
  InstallScene();
  Object* plain = Object::Create("Plain");
  plain->AddComponent<Text>("GREETING");
  // No key is passed: the component takes it from the Text beside it, whose content "GREETING" is
  // the key until the first frame replaces it.
  auto* localizedText = plain->AddComponent<LocalizedText>();
  Object* rich = Object::Create("Rich");
  rich->AddComponent<RichText>("TITLE");
  auto* localizedRich = rich->AddComponent<LocalizedTextRich>();
  Object* driven = Object::Create("Driven");
  // Here the text sits on a child object, while the Localizer that drives it is added to the
  // parent.
  auto* drivenLabel = Object::Create("Label", driven)->AddComponent<Text>("LABEL_BUTTON_CLOSE");
  auto* localizer = driven->AddComponent<Localizer>();
  Object* drivenRich = Object::Create("DrivenRich");
  auto* drivenRichLabel = Object::Create("Label", drivenRich)->AddComponent<RichText>("TITLE");
  auto* localizerRich = drivenRich->AddComponent<LocalizerRich>();

  // One frame starts the components; the keys and texts below exist only after it.
  _app->RunFrame();
  EXPECT_EQ(localizedText->LocalizationKey(), "GREETING");
  EXPECT_EQ(localizedText->GetText(), "Hello");
  EXPECT_EQ(localizedRich->LocalizationKey(), "TITLE");
  EXPECT_EQ(localizedRich->GetText(), "<b>Chase</b>");
  EXPECT_EQ(localizer->BoundText(), drivenLabel) << "bound to the first text below it";
  EXPECT_EQ(localizer->LocalizationKey(), "LABEL_BUTTON_CLOSE");
  EXPECT_EQ(drivenLabel->Value(), "Close");
  EXPECT_EQ(localizerRich->BoundText(), drivenRichLabel);
  EXPECT_EQ(drivenRichLabel->Value(), "<b>Chase</b>");

  // No frame follows, so the new texts must be written during SetLanguage itself.
  Service().SetLanguage(SystemLanguage::German);
  EXPECT_EQ(localizedText->GetText(), "Hallo");
  EXPECT_EQ(localizedRich->GetText(), "<b>Jagd</b>");
  EXPECT_EQ(drivenLabel->Value(), "Schließen");
  EXPECT_EQ(drivenRichLabel->Value(), "<b>Jagd</b>");
}

TEST_F(TextComponentTest, BeforeTheServiceIsReadyTheKeyShowsAsAPlaceholderUntilAContextArrives) {
  Object* plain = Object::Create("Plain");
  plain->AddComponent<Text>();
  auto* text = plain->AddComponent<LocalizedText>("GREETING");
  _app->RunFrame();
  // The frame has run, but no context is installed, so the key is shown in its waiting form
  // instead of being reported as missing.
  EXPECT_EQ(text->GetText(), "[** INIT: GREETING **]");
  // A first context tells the existing texts to refresh.
  InstallScene();
  EXPECT_EQ(text->GetText(), "Hello");
}

TEST_F(TextComponentTest, SettingTheTextOfALocalizedTextSetsTheKey) {
  InstallScene();
  auto* text = LocalizedText::AddTo(*Object::Create("Plain"), "GREETING");
  auto* rich = LocalizedTextRich::AddTo(*Object::Create("Rich"), "GREETING");
  _app->RunFrame();
  // On these two components SetText takes a key, not words to show. The first key is found in the
  // common tables and the second in the scene's, with the same context installed.
  text->SetText("LABEL_BUTTON_CLOSE");
  rich->SetText("TITLE");
  EXPECT_EQ(text->LocalizationKey(), "LABEL_BUTTON_CLOSE");
  EXPECT_EQ(text->GetText(), "Close");
  EXPECT_EQ(rich->GetText(), "<b>Chase</b>");
}

TEST_F(TextComponentTest, OutsideARunningAppTheTextIsShownAsWritten) {
  InstallScene();
  // The app must be gone before the objects are made, and the scene is then passed to
  // Object::Create explicitly.
  _app.reset();
  // A preview: a scene built with no application running.
  Scene preview("Preview");
  auto* text = LocalizedText::AddTo(*Object::Create("Plain", preview), "GREETING");
  text->SetText("TITLE");
  EXPECT_EQ(text->GetText(), "TITLE");
  // Even an explicit update leaves "TITLE" alone, although the installed context has a text for
  // that key.
  text->UpdateLocalization();
  EXPECT_EQ(text->GetText(), "TITLE");
}

TEST_F(TextComponentTest, ALocalizerWithBothElementsWritesTheSameTextToBoth) {
  InstallScene();
  Object* driven = Object::Create("Driven");
  auto* plain = driven->AddComponent<Text>();
  auto* rich = Object::Create("Rich", driven)->AddComponent<RichText>();
  auto* localizer = driven->AddComponent<Localizer>("GREETING");
  _app->RunFrame();
  EXPECT_EQ(plain->Value(), "Hello");
  EXPECT_EQ(rich->Value(), "Hello");
  EXPECT_EQ(localizer->GetText(), "Hello");
  // Writing the text shows the value itself, on the rich element when there is one.
  localizer->SetText("plain words");
  EXPECT_EQ(rich->Value(), "plain words");
  EXPECT_EQ(plain->Value(), "Hello");
}

TEST_F(TextComponentTest, AnInactiveLocalizerLogsAndKeepsItsTextThenCatchesUpWhenEnabled) {
  InstallScene();
  Object* driven = Object::Create("Driven");
  auto* label = driven->AddComponent<Text>();
  auto* localizer = driven->AddComponent<Localizer>("GREETING");
  _app->RunFrame();
  ASSERT_EQ(label->Value(), "Hello");

  // This switches off the object, not the component, which is why the expected message says active
  // is false but enabled is true.
  driven->SetActive(false);
  CaptureLogSink log;
  // The new key is remembered though nothing is drawn. Once active again, the label shows
  // "Schließen", which reflects both the key and the language set in the meantime.
  localizer->SetLocalizationKey("LABEL_BUTTON_CLOSE");
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Ignoring localization update for LABEL_BUTTON_CLOSE when not active (false) and enabled (true)"));
  EXPECT_EQ(label->Value(), "Hello");
  Service().SetLanguage(SystemLanguage::German);
  EXPECT_EQ(label->Value(), "Hello") << "a disabled component does not listen";

  driven->SetActive(true);
  EXPECT_EQ(label->Value(), "Schließen") << "enabling redraws at once";
  Service().SetLanguage(SystemLanguage::English);
  EXPECT_EQ(label->Value(), "Close");
}

TEST_F(TextComponentTest, ADisabledLocalizedTextKeepsItsTextUntilItsKeyIsNextSet) {
  InstallScene();
  auto* text = LocalizedText::AddTo(*Object::Create("Plain"), "GREETING");
  _app->RunFrame();
  text->SetEnabled(false);
  Service().SetLanguage(SystemLanguage::German);
  EXPECT_EQ(text->GetText(), "Hello");
  text->SetLocalizationKey("LABEL_BUTTON_CLOSE");
  EXPECT_EQ(text->GetText(), "Hello") << "a disabled text element draws nothing";
  // The key goes back to GREETING while the element is still disabled, so the final text can only
  // come from a redraw in German.
  text->SetLocalizationKey("GREETING");
  text->SetEnabled(true);
  EXPECT_EQ(text->GetText(), "Hello") << "enabling a text element does not redraw by itself";
  // The language is already German, so the test passes through English to make the second call a
  // real change.
  Service().SetLanguage(SystemLanguage::English);
  Service().SetLanguage(SystemLanguage::German);
  EXPECT_EQ(text->GetText(), "Hallo") << "but it listens again";
}

TEST_F(TextComponentTest, AnEmptyKeyIsReportedWithTheObjectName) {
  InstallScene();
  Object* plain = Object::Create("Nameless");
  plain->AddComponent<Text>();
  // Neither the Text nor the component supplies a key, so the key stays empty after the start.
  plain->AddComponent<LocalizedText>();
  CaptureLogSink log;
  _app->RunFrame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Missing localization key for Nameless."));
  // The trailing space belongs to the missing form: the key follows it, and here the key is empty.
  EXPECT_EQ(plain->GetComponent<Text>()->Value(), "[MISSING English] ");
}

TEST_F(TextComponentTest, AMissingKeyShowsTheServicesMissingForm) {
  InstallScene();
  auto* rich = Object::Create("Rich")->AddComponent<RichText>();
  auto* localizer = rich->GetObject().AddComponent<LocalizerRich>("NO_SUCH_KEY");
  _app->RunFrame();
  EXPECT_EQ(rich->Value(), "[MISSING English] NO_SUCH_KEY");
  // An inactive LocalizerRich stays quiet.
  rich->GetObject().SetActive(false);
  CaptureLogSink log;
  localizer->SetLocalizationKey("GREETING");
  // This differs from Localizer, which logs an Info message in the same situation. Both keep the
  // text they had.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(rich->Value(), "[MISSING English] NO_SUCH_KEY");
}

TEST_F(TextComponentTest, ANewScenesContextDropsTheOldScenesListeners) {
  InstallScene();
  auto* old = LocalizedText::AddTo(*Object::Create("Old"), "GREETING");
  _app->RunFrame();
  LocalizationContext next("Next");
  AddTable(next, SystemLanguage::English, {{"GREETING", "Welcome"}});
  AddTable(next, SystemLanguage::German, {{"GREETING", "Willkommen"}});
  // The first context is replaced while the old object still exists, which lets the test see
  // whether that object still reacts.
  Service().SetContext(&next);
  auto* fresh = LocalizedText::AddTo(*Object::Create("Fresh"), "GREETING");
  _app->RunFrame();
  EXPECT_EQ(fresh->GetText(), "Welcome");
  Service().SetLanguage(SystemLanguage::German);
  EXPECT_EQ(fresh->GetText(), "Willkommen");
  EXPECT_EQ(old->GetText(), "Hello") << "the old scene's text no longer listens";
  // Its later removal must not take a listener of the new scene with it.
  old->SetEnabled(false);
  // Going from "Willkommen" to "Welcome" shows that the new text's listener survived the disabling
  // of the old one.
  Service().SetLanguage(SystemLanguage::English);
  EXPECT_EQ(fresh->GetText(), "Welcome");
}

}  // namespace
}  // namespace Quorvane::Testing
