/*
 * Checks where a scene's string tables come from and how they reach the localization service.
 * Tables are read from a packed bundle or from a plain folder into a context; a SceneStrings
 * component made from that context then registers it with the service.
 */
#include <gtest/gtest.h>

#include "corescene/SceneStrings.h"
#include "tests/corescene/CoreSceneFixture.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;

using SceneStringsTest = CoreSceneTest;

TEST_F(SceneStringsTest, TablesComeFromABundlesStringsFolderOrABuiltInFolder) {
  auto bundle = ContentBundle::LoadFromBytes("trial", ContentBundle::PackEntries(TrialBundleFiles()), nullptr);
  ASSERT_NE(bundle, nullptr);
  auto fromBundle = Core::SceneStrings::FromBundle(*bundle, "Trial");
  EXPECT_TRUE(fromBundle->SupportsLanguage(SystemLanguage::English));
  EXPECT_TRUE(fromBundle->SupportsLanguage(SystemLanguage::German));
  // French is in neither table file, so support follows the files found and not the enum.
  EXPECT_FALSE(fromBundle->SupportsLanguage(SystemLanguage::French));

  auto fromFolder = Core::SceneStrings::FromFolder(std::string(QV_SOURCE_DIR) + "/assets/hub/strings", "Hub");
  EXPECT_TRUE(fromFolder->SupportsLanguage(SystemLanguage::English));
}

TEST_F(SceneStringsTest, NoTablesIsAnErrorAndTheSceneKeepsAnEmptyContext) {
  // A valid bundle with content but no strings folder, so the error is about missing tables and
  // not about a failed load.
  auto bundle = ContentBundle::LoadFromBytes("bare", ContentBundle::PackEntries({{"data/x.txt", "x"}}), nullptr);
  ASSERT_NE(bundle, nullptr);
  // The sink has to exist before the call to catch its message.
  CaptureLogSink log;
  auto context = Core::SceneStrings::FromBundle(*bundle, "Bare");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No string tables for Bare in the content bundle bare"));
  // The context is still a real object, so the caller can attach it without a null check.
  EXPECT_TRUE(context->LanguageStringTables.empty());
}

TEST_F(SceneStringsTest, TheRootHandsItsTablesToTheServiceWhenItWakes) {
  auto bundle = ContentBundle::LoadFromBytes("trial", ContentBundle::PackEntries(TrialBundleFiles()), nullptr);
  ASSERT_NE(bundle, nullptr);
  // Loading the hub brings in the core scene, and with it the localization instance used below.
  ASSERT_NE(_app->Scenes().LoadScene("Hub"), nullptr);
  auto* strings = Object::Create("Root")->AddComponent<Core::SceneStrings>(Core::SceneStrings::FromBundle(*bundle, "Trial"));
  // No frame runs in between: adding the component is enough to make its tables current.
  EXPECT_EQ(Localization::Instance()->SceneContext(), strings->Context());
  EXPECT_EQ(Localization::Instance()->Lookup("TRIAL_TITLE"), "Trial run");
}

}  // namespace
}  // namespace Quorvane::Testing
