/*
 * Pins down how the AppSettings singleton gets its values and keeps them between runs. A new
 * instance reads them from SettingsStore, taking defaults and the device language where nothing
 * valid is stored, and the setters write through the store to its file. Both singletons are
 * process-wide, so the fixture drops them around each test. A restart is imitated by dropping both
 * again, and saved values are checked through a second store opened on the same file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Uuid.h"

using namespace Quorvane;
using Engine::CaptureLogSink;
using Engine::LogLevel;
using Engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

class AppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dataDir = (fs::temp_directory_path() / ("qv-appsettings-" + Engine::Uuid::NewText())).string();
    fs::create_directories(_dataDir);
    Engine::Paths::SetDataFolder(_dataDir);
    // Both singletons are dropped once the folder has changed, so neither carries values over from
    // an earlier test.
    SettingsStore::ResetInstance();
    AppSettings::ResetForTesting();
    SetDeviceLocales({"fr-FR"});
    Engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    AppSettings::ResetForTesting();
    // The provider outlives an instance, so it is cleared here to keep this test's locales out of
    // later ones.
    AppSettings::SetPreferredLocalesProvider(nullptr);
    SettingsStore::ResetInstance();
    Engine::Log::SetConsoleEnabled(true);
    fs::remove_all(_dataDir);
  }

  static void SetDeviceLocales(std::vector<std::string> locales) {
    // The list is captured by value because the provider is called after this function has
    // returned.
    AppSettings::SetPreferredLocalesProvider([locales] { return locales; });
  }
  // The next run of the app: the store is read again from its file and the settings made anew.
  static AppSettings* NextRun() {
    // Both resets are needed: with only the settings dropped, the new instance would read the
    // store's memory and a missing save would go unnoticed. Treat pointers taken from Instance()
    // before this call as stale.
    AppSettings::ResetForTesting();
    SettingsStore::ResetInstance();
    return AppSettings::Instance();
  }
  // What a fresh process would read from the settings file.
  static SettingsStore StoreOnDisk() { return SettingsStore(SettingsStore::Instance().FilePath()); }

  std::string _dataDir;
};

TEST_F(AppSettingsTest, FirstRunUsesDefaultsAndTheDeviceLanguage) {
  AppSettings* settings = AppSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->UseClosedCaptions());
  EXPECT_EQ(settings->Language(), SystemLanguage::French);
  EXPECT_FLOAT_EQ(settings->MasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.15f);
  EXPECT_FLOAT_EQ(settings->SoundEffectVolume(), 0.75f);
  EXPECT_EQ(AppSettings::Instance(), settings) << "a second access must not make another instance";
  // Reading the defaults stores nothing, so a later change of device language still applies.
  EXPECT_FALSE(SettingsStore::Instance().HasKey(AppSettings::LanguageKey));
  EXPECT_FALSE(fs::exists(SettingsStore::Instance().FilePath()));
}

TEST_F(AppSettingsTest, StartValuesBeforeTheStoreIsReadAreReplacedByTheCreationStep) {
  SettingsStore::Instance().SetFloat(AppSettings::MusicVolumeKey, 0.5f);
  // Constructed directly rather than through Instance(), so Awake has not run and the getters show
  // the constructor's values: captions on, English, music 0.15. Awake then finds only the music
  // volume in the store and takes 0.5. Captions fall to their stored default of off, and the
  // language comes from the device's fr-FR.
  AppSettings settings;
  EXPECT_TRUE(settings.UseClosedCaptions());
  EXPECT_EQ(settings.Language(), SystemLanguage::English);
  EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.15f);
  settings.Awake();
  EXPECT_FALSE(settings.UseClosedCaptions());
  EXPECT_EQ(settings.Language(), SystemLanguage::French);
  EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.5f);
}

TEST_F(AppSettingsTest, NoKnownDeviceLanguageMeansEnglish) {
  SetDeviceLocales({"xx-YY", "tlh"});
  EXPECT_EQ(AppSettings::Instance()->Language(), SystemLanguage::English);
  // Having no provider at all must end in English too. NextRun is needed because the current
  // instance has already settled its language.
  AppSettings::SetPreferredLocalesProvider(nullptr);
  EXPECT_EQ(NextRun()->Language(), SystemLanguage::English);
}

TEST_F(AppSettingsTest, CaptionsAreWrittenAndSavedOnlyWhenTheyChange) {
  AppSettings* settings = AppSettings::Instance();
  settings->SetUseClosedCaptions(true);
  EXPECT_TRUE(settings->UseClosedCaptions());
  // The fallback of -1 tells a key that was never written apart from a stored 0 or 1.
  EXPECT_EQ(StoreOnDisk().GetInt(AppSettings::ClosedCaptionsKey, -1), 1);

  // With the file gone, a second "on" must not write it again.
  ASSERT_TRUE(fs::remove(SettingsStore::Instance().FilePath()));
  settings->SetUseClosedCaptions(true);
  EXPECT_FALSE(fs::exists(SettingsStore::Instance().FilePath()));

  // A real change writes again, and the save must recreate the file that was removed above.
  settings->SetUseClosedCaptions(false);
  EXPECT_EQ(StoreOnDisk().GetInt(AppSettings::ClosedCaptionsKey, -1), 0);
  EXPECT_FALSE(NextRun()->UseClosedCaptions());
}

TEST_F(AppSettingsTest, AnyNonZeroStoredCaptionValueMeansOn) {
  SettingsStore::Instance().SetInt(AppSettings::ClosedCaptionsKey, 7);
  EXPECT_TRUE(AppSettings::Instance()->UseClosedCaptions());
}

TEST_F(AppSettingsTest, LanguageIsStoredByNameAndWinsOverTheDeviceNextRun) {
  AppSettings::Instance()->SetLanguage(SystemLanguage::German);
  EXPECT_EQ(StoreOnDisk().GetString(AppSettings::LanguageKey), "German");
  // The device now asks for Spanish, so reading German can only come from the stored name.
  SetDeviceLocales({"es-ES"});
  EXPECT_EQ(NextRun()->Language(), SystemLanguage::German);
}

TEST_F(AppSettingsTest, SettingTheSameLanguageStillSaves) {
  AppSettings* settings = AppSettings::Instance();
  // The device already gave French, so no value changes here. Unlike the captions setter, this one
  // must save anyway: an explicit choice has to be stored, or a later change of device language
  // would override it.
  settings->SetLanguage(SystemLanguage::French);
  EXPECT_EQ(StoreOnDisk().GetString(AppSettings::LanguageKey), "French");
}

TEST_F(AppSettingsTest, VolumesAreWrittenSavedAndReadBack) {
  AppSettings* settings = AppSettings::Instance();
  settings->SetMasterVolume(0.5f);
  settings->SetMusicVolume(0.25f);
  // Zero is a valid volume and must not be taken for a missing value, which would bring back the
  // default of 0.75.
  settings->SetSoundEffectVolume(0.0f);
  const SettingsStore disk = StoreOnDisk();
  EXPECT_FLOAT_EQ(disk.GetFloat(AppSettings::MasterVolumeKey, -1), 0.5f);
  EXPECT_FLOAT_EQ(disk.GetFloat(AppSettings::MusicVolumeKey, -1), 0.25f);
  EXPECT_FLOAT_EQ(disk.GetFloat(AppSettings::SoundEffectVolumeKey, -1), 0.0f);
  AppSettings* next = NextRun();
  EXPECT_FLOAT_EQ(next->MasterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(next->MusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(next->SoundEffectVolume(), 0.0f);
}

TEST_F(AppSettingsTest, AStoredLanguageThatIsNoNameFallsBackToTheDeviceWithAWarning) {
  // Names must match exactly: "english" fails on its case alone, and "10" shows that a number is
  // not accepted as an enum value.
  for (const char* stored : {"Klingon", "english", "10", ""}) {
    SCOPED_TRACE(stored);
    SettingsStore::Instance().SetString(AppSettings::LanguageKey, stored);
    // Only the settings are dropped here. The shared store keeps the bad value in memory, so the
    // next instance reads it without a save.
    AppSettings::ResetForTesting();
    // A new sink for each value keeps the expected count at one warning per load.
    CaptureLogSink log;
    SetDeviceLocales({"es-MX"});
    EXPECT_EQ(AppSettings::Instance()->Language(), SystemLanguage::Spanish);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + stored + "'"));
  }
}

TEST_F(AppSettingsTest, NoNewInstanceAfterQuitting) {
  AppSettings* settings = AppSettings::Instance();
  ASSERT_NE(settings, nullptr);
  AppSettings::DestroyInstance();
  EXPECT_TRUE(AppSettings::IsApplicationQuitting());
  EXPECT_EQ(AppSettings::Instance(), nullptr);
  // Asked twice, so that the first refusal cannot lead to an instance being made on the next
  // access.
  EXPECT_EQ(AppSettings::Instance(), nullptr);

  // Clears the quitting state left by DestroyInstance, so the next check depends on
  // MarkApplicationQuitting alone, with no instance ever made.
  AppSettings::ResetForTesting();
  AppSettings::MarkApplicationQuitting();
  EXPECT_EQ(AppSettings::Instance(), nullptr) << "a first access during shutdown must not create one";
}

TEST_F(AppSettingsTest, ValuesWrittenBeforeQuittingSurvive) {
  AppSettings::Instance()->SetMusicVolume(0.4f);
  AppSettings::DestroyInstance();
  // NextRun also lifts the quitting state. Without that, Instance() would return null and this
  // line would dereference it.
  EXPECT_FLOAT_EQ(NextRun()->MusicVolume(), 0.4f);
}

}  // namespace
