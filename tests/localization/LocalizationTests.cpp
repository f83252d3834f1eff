/*
 * Tests the service that joins a scene's texts with the common ones. A lookup needs both contexts
 * installed; it tries the scene first, then the common tables, and otherwise returns a marked text
 * and logs. SetLanguage passes the language to both contexts and then tells the listeners, while
 * SetContext swaps the scene and either drops or refreshes them. The later tests create the
 * service through Instance, where it takes its language from the app settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalizationTestSupport.h"

using namespace Quorvane;
using namespace Quorvane::Testing;
using Engine::CaptureLogSink;
using Engine::LogLevel;

namespace {

// A scene in English, German and French over a common table in English and German only.
class LocalizationTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto common = std::make_unique<LocalizationContext>("CommonLocalization");
    AddTable(*common, SystemLanguage::English,
             {{"LABEL_BUTTON_CLOSE", "Close"}, {"SHARED", "common shared"}, {"COUNT", "{0} of {1}"}});
    AddTable(*common, SystemLanguage::German,
             {{"LABEL_BUTTON_CLOSE", "Schließen"}, {"SHARED", "gemeinsam"}, {"COUNT", "{0} von {1}"}});
    // Taken before the move gives the context to the service; it stays valid as long as the
    // service lives.
    _common = common.get();
    _service = std::make_unique<Localization>(std::move(common));

    AddTable(_scene, SystemLanguage::English, {{"SHARED", "scene shared"}, {"TITLE", "Heist"}, {"EMPTY", ""}});
    AddTable(_scene, SystemLanguage::German, {{"SHARED", "Szene"}, {"TITLE", "Raub"}, {"EMPTY", ""}});
    AddTable(_scene, SystemLanguage::French, {{"SHARED", "scène"}, {"TITLE", "Casse"}, {"EMPTY", ""}});
  }

  std::unique_ptr<Localization> _service;
  LocalizationContext* _common = nullptr;
  // The service refers to this context without owning it. As the last member it is destroyed
  // first, so the service outlives it.
  LocalizationContext _scene{"Scene"};
};

TEST_F(LocalizationTest, SceneTextWinsOverCommonTextAndCommonFillsTheGaps) {
  _service->SetContext(&_scene);
  CaptureLogSink log;
  EXPECT_EQ(_service->Lookup("SHARED"), "scene shared");
  EXPECT_EQ(_service->Lookup("TITLE"), "Heist");
  EXPECT_EQ(_service->Lookup("LABEL_BUTTON_CLOSE"), "Close");
  EXPECT_EQ(_service->Lookup("EMPTY"), "") << "an empty text is a found text";
  EXPECT_TRUE(log.Entries().empty()) << "found texts log nothing";
}

// Both tables are searched, but the miss is logged once. Unlike the form a single context gives,
// this one names the language.
TEST_F(LocalizationTest, AKeyInNeitherTableGivesTheMissingFormAndOneWarning) {
  _service->SetContext(&_scene);
  CaptureLogSink log;
  EXPECT_EQ(_service->Lookup("BETTING_TITLE"), "[MISSING English] BETTING_TITLE");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].Message, "Missing string BETTING_TITLE for language English");

  _service->SetLanguage(SystemLanguage::French);
  EXPECT_EQ(_service->Lookup("BETTING_TITLE"), "[MISSING French] BETTING_TITLE");
}

// The key does exist in the common table, so the failure comes from the missing scene and is
// logged as an error, not as a warning about a key.
TEST_F(LocalizationTest, LookupWithoutASceneContextIsAnError) {
  CaptureLogSink log;
  EXPECT_FALSE(_service->IsReady());
  EXPECT_EQ(_service->Lookup("LABEL_BUTTON_CLOSE"), "[MISSING English] LABEL_BUTTON_CLOSE")
      << "the common table alone is not enough";
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].Message,
            "Localization context not set looking up LABEL_BUTTON_CLOSE for language English");
}

// The opposite case: the scene has the key, but without common tables the service still refuses.
TEST_F(LocalizationTest, AServiceWithoutCommonTablesIsNotReady) {
  Localization bare(nullptr);
  bare.SetContext(&_scene);
  CaptureLogSink log;
  EXPECT_FALSE(bare.IsReady());
  EXPECT_EQ(bare.Lookup("TITLE"), "[MISSING English] TITLE");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization context not set looking up TITLE"));
}

// Each context falls back on its own. The common tables lack French, so they turn to English while
// the scene shows French, and the service goes on reporting the language that was asked for.
TEST_F(LocalizationTest, ALanguageOnlyTheSceneHasFallsBackToEnglishForCommonTexts) {
  _service->SetContext(&_scene);
  _service->SetLanguage(SystemLanguage::French);
  EXPECT_EQ(_service->Language(), SystemLanguage::French);
  EXPECT_EQ(_scene.CurrentLanguage(), SystemLanguage::French);
  EXPECT_EQ(_common->CurrentLanguage(), SystemLanguage::English);
  EXPECT_EQ(_service->Lookup("TITLE"), "Casse");
  EXPECT_EQ(_service->Lookup("LABEL_BUTTON_CLOSE"), "Close");

  _service->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(_service->Lookup("TITLE"), "Raub");
  EXPECT_EQ(_service->Lookup("LABEL_BUTTON_CLOSE"), "Schließen");

  _service->SetLanguage(SystemLanguage::Japanese);
  EXPECT_EQ(_service->Language(), SystemLanguage::Japanese) << "the requested language is kept";
  EXPECT_EQ(_service->Lookup("TITLE"), "Heist");
  EXPECT_EQ(_service->Lookup("LABEL_BUTTON_CLOSE"), "Close");
}

TEST_F(LocalizationTest, LanguageChangesRaiseTheEventOnceAndTheSameLanguageNeither) {
  _service->SetContext(&_scene);
  int calls = 0;
  std::string seen;
  _service->LanguageChanged.AddListener([&] {
    ++calls;
    // The lookup inside the listener shows that both contexts are switched before the event is
    // raised.
    seen = _service->Lookup("TITLE");  // listeners see the new texts already
  });
  _service->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, "Raub");

  // Same language: no event and no reload (a changed file would show if it reloaded).
  _scene.LanguageStringTables[1].stringTableJson.text = TableText(SystemLanguage::German, {{"TITLE", "neu"}});
  // The German text was just replaced behind the loaded table, so the old "Raub" proves that
  // nothing was parsed again.
  _service->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(_service->Lookup("TITLE"), "Raub");

  _service->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(calls, 2);
  _service->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(calls, 3);
  // Going to English and back parses the German table again, which brings in the replaced text.
  EXPECT_EQ(_service->Lookup("TITLE"), "neu") << "a real switch loads the table afresh";
}

// Whether listeners survive a new context depends on the old one. If it still exists, they are
// taken to belong to that scene and are dropped without a call; if there was none or it has been
// destroyed, they stay and are called.
TEST_F(LocalizationTest, SetContextRefreshesListenersUnlessTheOldSceneIsStillThere) {
  int calls = 0;
  _service->LanguageChanged.AddListener([&] { ++calls; });

  // First scene: nothing was installed before, so existing listeners refresh.
  _service->SetContext(&_scene);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(_service->IsReady());

  // Second scene while the first still lives: the first scene's listeners are dropped.
  LocalizationContext next("Next");
  AddTable(next, SystemLanguage::English, {{"TITLE", "Race"}});
  _service->SetContext(&next);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(_service->LanguageChanged.ListenerCount(), 0u);
  EXPECT_EQ(_service->Lookup("TITLE"), "Race");

  // A scene context that went away with its scene counts as missing...
  int laterCalls = 0;
  _service->LanguageChanged.AddListener([&] { ++laterCalls; });
  {
    auto gone = std::make_unique<LocalizationContext>("Gone");
    AddTable(*gone, SystemLanguage::English, {{"TITLE", "Gone"}});
    _service->SetContext(gone.get());
    // "Next" was still alive, so the listener added before this block is dropped uncalled. The one
    // added on the following line is the only one left when "Gone" is destroyed.
    EXPECT_EQ(_service->LanguageChanged.ListenerCount(), 0u);
    _service->LanguageChanged.AddListener([&] { ++laterCalls; });
  }
  EXPECT_FALSE(_service->IsReady());
  EXPECT_EQ(_service->SceneContext(), nullptr);
  {
    CaptureLogSink log;
    EXPECT_EQ(_service->Lookup("TITLE"), "[MISSING English] TITLE");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  // ...so the next scene keeps the listeners and tells them to refresh.
  _service->SetContext(&_scene);
  // One call and not two, because only the listener added inside the block was still there.
  EXPECT_EQ(laterCalls, 1);
  EXPECT_EQ(_service->LanguageChanged.ListenerCount(), 1u);
}

// The language is chosen before a scene exists, and SetContext has to apply it to the scene it
// receives.
TEST_F(LocalizationTest, ANewContextTakesTheCurrentLanguage) {
  _service->SetLanguage(SystemLanguage::French);
  _service->SetContext(&_scene);
  EXPECT_EQ(_service->Lookup("TITLE"), "Casse");
}

TEST_F(LocalizationTest, SupportedLanguagesFollowTheSceneTablesInOrder) {
  // The list comes from the scene, so the common tables alone offer no language.
  EXPECT_TRUE(_service->SupportedLanguages().empty());
  _service->SetContext(&_scene);
  const auto languages = _service->SupportedLanguages();
  ASSERT_EQ(languages.size(), 3u);
  EXPECT_EQ(languages[0].language, SystemLanguage::English);
  EXPECT_EQ(languages[1].language, SystemLanguage::German);
  EXPECT_EQ(languages[1].nativeLanguageName, "Deutsch");
  EXPECT_EQ(languages[2].language, SystemLanguage::French);
  EXPECT_EQ(languages[2].nativeLanguageName, "Français");
}

TEST_F(LocalizationTest, FormattedLookupsFillNumberedPlaceholders) {
  _service->SetContext(&_scene);
  EXPECT_EQ(_service->Format("COUNT", {"3", "5"}), "3 of 5");
  // FormatArgs takes values of mixed types and turns them into text, where Format takes strings.
  EXPECT_EQ(_service->FormatArgs("COUNT", 2, "seven"), "2 of seven");
  _service->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(_service->FormatArgs("COUNT", 1, 4), "1 von 4");
  // Too few arguments must not throw: the text shows unfilled.
  EXPECT_EQ(_service->Format("COUNT", {"1"}), "{0} von {1}");
  CaptureLogSink log;
  // The marked text comes back as it is, and the unused argument adds no second warning.
  EXPECT_EQ(_service->Format("NOPE", {"1"}), "[MISSING German] NOPE");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ServicesTest, TheServiceStartsInTheLanguageOfTheAppSettings) {
  // The settings and the tables folder must be set before the first call to Instance, which
  // creates the service and loads the common tables in that language.
  AppSettings::Instance()->SetLanguage(SystemLanguage::German);
  Localization::SetCommonTablesFolder(QV_SOURCE_DIR "/assets/core/strings");
  Localization* service = Localization::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Language(), SystemLanguage::German);
  ASSERT_NE(service->CommonContext(), nullptr);
  EXPECT_EQ(service->CommonContext()->CurrentLanguage(), SystemLanguage::German);
  EXPECT_EQ(*service->CommonContext()->Find("LABEL_BUTTON_CLOSE"), "Schließen");
  EXPECT_EQ(Localization::Instance(), service);
}

// Once destroyed, the service counts as quitting and Instance returns null, so code that runs late
// in shutdown cannot bring it back.
TEST_F(ServicesTest, NoNewServiceAfterQuitting) {
  Localization::SetCommonTablesFolder(QV_SOURCE_DIR "/assets/core/strings");
  ASSERT_NE(Localization::Instance(), nullptr);
  Localization::DestroyInstance();
  EXPECT_TRUE(Localization::IsApplicationQuitting());
  EXPECT_EQ(Localization::Instance(), nullptr);
}

TEST_F(ServicesTest, MissingCommonTablesAreAnErrorAndLeaveTheServiceNotReady) {
  // The data folder is new and empty, so this path cannot exist.
  Localization::SetCommonTablesFolder(_dataDir + "/nothing-here");
  CaptureLogSink log;
  Localization* service = Localization::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->CommonContext(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No string tables for CommonLocalization"));
  LocalizationContext scene("Scene");
  AddTable(scene, SystemLanguage::English, {{"TITLE", "Heist"}});
  // Even with a scene installed the service stays not ready, because it has no common context.
  service->SetContext(&scene);
  EXPECT_FALSE(service->IsReady());
}

TEST_F(ServicesTest, TheServiceStartsInEnglishWhenTheSettingsAreGone) {
  // With the settings destroyed the service has no language to read, so it must start in English,
  // although a German table is there too.
  AppSettings::DestroyInstance();
  auto common = std::make_unique<LocalizationContext>("CommonLocalization");
  AddTable(*common, SystemLanguage::English, {{"A", "a"}});
  AddTable(*common, SystemLanguage::German, {{"A", "b"}});
  Localization service(std::move(common));
  EXPECT_EQ(service.Language(), SystemLanguage::English);
  EXPECT_EQ(*service.CommonContext()->Find("A"), "a");
}

}  // namespace
