// The placeholder page driven in-process through the automation API.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "app/Scenes.h"
#include "engine/automation/Driver.h"
#include "engine/automation/EngineHost.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessBackend.h"

namespace Quorvane::App {
namespace {

using namespace Quorvane::Engine;
using Automation::Driver;
using Automation::EngineHost;

// Runs the Core and Placeholder scenes on a headless backend, with a new engine for each test. The
// tests act through the driver and reach for the backend only to read its clock or change the
// screen size.
class PlaceholderFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    RegisterScenes();
    backend = std::make_unique<HeadlessBackend>();
    // The backend is made current before the application is built on it, and TearDown clears that
    // pointer before the backend is destroyed.
    Backend::SetCurrent(backend.get());
    app = std::make_unique<Application>(backend.get());
    InstallEngineServices(*app);
    ASSERT_NE(app->Scenes().LoadScene(CoreSceneName), nullptr);
    ASSERT_NE(app->Scenes().LoadScene(PlaceholderSceneName), nullptr);
    host = std::make_unique<EngineHost>(*app);
    driver = std::make_unique<Driver>(*host);
    // One frame runs before the test body, so the first checks meet a page that has already been
    // through the loop once.
    app->RunFrame();
  }
  // Takes things down in the reverse order of SetUp: the driver was built on the host, the host on
  // the application and the application on the backend, so none may outlive what it was given.
  void TearDown() override {
    driver.reset();
    host.reset();
    app.reset();
    Backend::SetCurrent(nullptr);
    backend.reset();
  }

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Application> app;
  std::unique_ptr<EngineHost> host;
  std::unique_ptr<Driver> driver;
};

TEST_F(PlaceholderFlow, CardFadesInOverTheManualClock) {
  // At the start the card is transparent: its texts are there but not visible.
  EXPECT_TRUE(driver->ExpectActive("Placeholder/Panel/Heading").Ok);
  EXPECT_FALSE(driver->ExpectVisibleText("Ready when you are").Ok);
  const double before = backend->RealNow();
  ASSERT_TRUE(driver->Wait(1).Ok);
  EXPECT_LT(backend->RealNow() - before, 1.0);  // the manual clock, not real time
  EXPECT_TRUE(driver->ExpectVisibleText("Ready when you are").Ok);
  EXPECT_TRUE(driver->ExpectVisibleText("Quorvane").Ok);
}

TEST_F(PlaceholderFlow, TapsCountIntoTheLabelAndDraggingOffTheButtonDoesNot) {
  ASSERT_TRUE(driver->Tap("Placeholder/Button").Ok);
  EXPECT_TRUE(driver->ExpectText("Placeholder/Panel/Label", "Tapped 1 time").Ok);
  // Pressing the button and letting go elsewhere is no tap.
  ASSERT_TRUE(driver->Drag("Placeholder/Button", "Placeholder/Title").Ok);
  EXPECT_TRUE(driver->ExpectText("Placeholder/Panel/Label", "Tapped 1 time").Ok);
  // Taps by the shown words instead of the path. It must reach the same button, so the count goes
  // from 1 to 2 and the drag in between has left no trace.
  ASSERT_TRUE(driver->TapText("Tap me").Ok);
  EXPECT_TRUE(driver->ExpectText("Placeholder/Panel/Label", "Tapped 2 times").Ok);
  EXPECT_TRUE(driver->ExpectLog("Placeholder button tapped 2 times").Ok);
  // Touching the label's own text is not a control: tap-text finds only interactable texts.
  EXPECT_FALSE(driver->TapText("Tapped 2 times").Ok);
}

TEST_F(PlaceholderFlow, DumpListsTheTreeWithScreenRectangles) {
  // The pointers below point into this parsed document, so it has to stay alive and unchanged
  // until the last check.
  const Json::Value doc = Json::Value::parse(driver->DumpJson());
  const Json::Value* button = nullptr;
  const Json::Value* core = nullptr;
  for (const auto& root : doc["roots"]) {
    if (root["path"] == "EventSystem") core = &root;
    if (root["path"] != "Placeholder") continue;
    for (const auto& child : root["children"]) {
      if (child["path"] == "Placeholder/Button") button = &child;
    }
  }
  ASSERT_NE(core, nullptr);  // the Core scene is loaded beside the start scene
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["interactable"], true);
  EXPECT_EQ((*button)["active"], true);
  // 720×160 on the 1080×1920 reference canvas, 360 px above the bottom edge.
  const auto& rect = (*button)["rect"];
  // The rectangle is x, y, width, height with y counted down from the top. Centred, x is (1080 -
  // 720) / 2 = 180, and the top edge is 1920 - 360 - 160 = 1400.
  EXPECT_NEAR(rect[0].get<double>(), 180, 1);
  EXPECT_NEAR(rect[1].get<double>(), 1920 - 360 - 160, 1);
  EXPECT_NEAR(rect[2].get<double>(), 720, 1);
  EXPECT_NEAR(rect[3].get<double>(), 160, 1);
  EXPECT_EQ((*button)["children"][0]["text"], "Tap me");
}

TEST_F(PlaceholderFlow, LayoutFollowsTheScreenSize) {
  // Half the reference size in both directions, so lengths halve: the width 720 becomes 360, and
  // the 360 px gap below the button becomes 180.
  backend->Resize(540, 960);
  // The new size reaches the layout when a frame runs, so the rectangle is read after this.
  ASSERT_TRUE(driver->Frames(1).Ok);
  auto button = driver->Find("Placeholder/Button");
  ASSERT_TRUE(button.has_value());
  EXPECT_NEAR(button->ScreenRect.W, 360, 1);
  EXPECT_NEAR(button->ScreenRect.Y + button->ScreenRect.H, 960 - 180, 1);
  // The tap goes by path, so it lands only if hit testing follows the new layout as well.
  ASSERT_TRUE(driver->Tap("Placeholder/Button").Ok);
  EXPECT_TRUE(driver->ExpectText("Placeholder/Panel/Label", "Tapped 1 time").Ok);
}

}  // namespace
}  // namespace Quorvane::App
