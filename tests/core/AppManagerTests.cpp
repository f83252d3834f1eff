/*
 * Checks how adding an AppManager component treats the options file in the data folder: a missing
 * file is created as an empty JSON object, a readable one keeps its exact text, and a broken one
 * is replaced with a warning. The fixture gives each test its own temp folder. A test prepares the
 * file first, then creates the Application and adds the component, because the file is handled
 * during that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/AppManager.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Uuid.h"
#include "engine/core/Application.h"

namespace Quorvane::Testing {
namespace {

using namespace Engine;

class AppManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dataDir = (std::filesystem::temp_directory_path() / ("qv-opts-" + Uuid::NewText())).string();
    std::filesystem::create_directories(_dataDir);
    // Must come before a manager is created, as the manager's options path is expected to lie in
    // this folder.
    Paths::SetDataFolder(_dataDir);
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Log::SetConsoleEnabled(true);
    std::filesystem::remove_all(_dataDir);
  }
  std::string OptionsPath() const { return Files::Join(_dataDir, "Options.json"); }
  std::string _dataDir;
};

TEST_F(AppManagerTest, FirstStartWritesAnEmptyObject) {
  Application app;
  ASSERT_FALSE(Files::Exists(OptionsPath()));
  auto* manager = Object::Create("AppManager")->AddComponent<Core::AppManager>();
  EXPECT_EQ(Core::AppManager::Instance(), manager);
  EXPECT_EQ(manager->OptionsPath(), OptionsPath());
  EXPECT_EQ(Files::ReadAllText(OptionsPath()).value_or("missing"), "{}");
}

TEST_F(AppManagerTest, AnExistingFileIsReadNotRewritten) {
  // Members this version does not know survive a start.
  const std::string stored = R"({"FutureSetting":3})";
  ASSERT_TRUE(Files::WriteAllText(OptionsPath(), stored));
  Application app;
  CaptureLogSink log;
  Object::Create("AppManager")->AddComponent<Core::AppManager>();
  EXPECT_EQ(Files::ReadAllText(OptionsPath()).value_or(""), stored);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AppManagerTest, AnUnreadableFileIsReplacedByFreshOptionsWithAWarning) {
  ASSERT_TRUE(Files::WriteAllText(OptionsPath(), "{broken"));
  Application app;
  // The sink has to be listening before the component is added, since the warning is logged while
  // the file is being read.
  CaptureLogSink log;
  Object::Create("AppManager")->AddComponent<Core::AppManager>();
  EXPECT_EQ(Files::ReadAllText(OptionsPath()).value_or(""), "{}");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, OptionsPath()));
}

TEST_F(AppManagerTest, InstanceIsGoneWithTheManager) {
  Application app;
  Object* object = Object::Create("AppManager");
  object->AddComponent<Core::AppManager>();
  // Destroying the owning object must also clear the static instance, or callers would get a
  // dangling pointer.
  Object::DestroyImmediate(object);
  EXPECT_EQ(Core::AppManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Quorvane::Testing
