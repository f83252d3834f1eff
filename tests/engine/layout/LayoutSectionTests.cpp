/*
 * Builds the gallery's layout section on a headless backend and checks it as a user would meet it,
 * by measured rectangles and injected taps. The fixture makes the backend, the application, an
 * event system and a canvas, then builds the section and runs ten frames before a test reads any
 * rectangle. Tests look objects up by name below the section root, tap at the centres of their
 * screen rectangles and check the state that results.
 */
#include <gtest/gtest.h>

#include "engine/base/Paths.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingScrollList.h"
#include "engine/ui/Text.h"
#include "gallery/LayoutSection.h"

using namespace Quorvane::Engine;

namespace {

class LayoutSection : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    backend = std::make_unique<HeadlessBackend>();
    // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
    ASSERT_TRUE(backend->IsReady());
    app = std::make_unique<Application>(backend.get());
    Object::Create("EventSystem")->AddComponent<EventSystem>();
    Object* root = Object::Create("Canvas");
    root->AddComponent<Canvas>();
    Object* host = Object::Create("Host", root);
    host->Transform().SetAnchors({0, 0}, {0, 0});
    host->Transform().SetPivot({0, 0});
    host->Transform().SetSizeDelta({1000, 1100});
    host->Transform().SetAnchoredPosition({40, 400});
    section = Quorvane::Gallery::BuildLayoutSection(*host);
    app->RunFrames(10);
  }
  void TearDown() override {
    // The application was given a raw pointer to the backend, so it has to go first.
    app.reset();
    backend.reset();
  }
  Object* Find(const char* name) const { return section->FindDeep(name); }
  // Press and release get a frame each, so one tap takes two frames.
  void Tap(Vector2 at) {
    backend->InjectPointer(InputEventType::PointerDown, 0, at);
    app->RunFrame();
    backend->InjectPointer(InputEventType::PointerUp, 0, at);
    app->RunFrame();
  }

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Application> app;
  Object* section = nullptr;
};

TEST_F(LayoutSection, LaysOutItsRowGridWheelAndDropdown) {
  ASSERT_NE(section, nullptr);
  const Rect back = Find("Back")->Transform().ScreenRect();
  const Rect next = Find("Continue")->Transform().ScreenRect();
  // From equal base widths, a 1:2 split of 330 spare pixels gives 110 and 220, a difference of
  // 110.
  EXPECT_NEAR(next.W - back.W, 110, 0.5f) << "the main action takes twice the spare room";
  EXPECT_GE(back.H, 144) << "touch-sized";
  EXPECT_NEAR(Find("Grid")->Transform().Size().Y, 220, 0.5f);

  // The wheel starts on four players: that entry sits in the band.
  const Vector2 band = Find("Band")->Transform().ScreenCenter();
  EXPECT_TRUE(Find("Players 4")->Transform().ScreenRect().Contains(band));

  auto* dropdown = Find("BoardDropdown")->GetComponent<Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  EXPECT_EQ(Find("BoardDropdown")->Find("Caption")->GetComponent<Text>()->Value(), "Standard board");
  Tap(dropdown->Transform().ScreenCenter());
  ASSERT_TRUE(dropdown->IsExpanded());
  // Fatal on a mismatch, because Items()[2] is indexed below.
  ASSERT_EQ(dropdown->Items().size(), 7u);
  const std::string shot = ::testing::TempDir() + "layout-section-open.png";
  EXPECT_TRUE(backend->GetRenderer().SavePng(shot));
  // Indices count from zero: the third item gives Value() 2 and replaces the caption.
  Tap(dropdown->Items()[2]->Transform().ScreenCenter());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(Find("BoardDropdown")->Find("Caption")->GetComponent<Text>()->Value(), "Harbour district");
  app->RunFrames(2);
  EXPECT_TRUE(backend->GetRenderer().SavePng(::testing::TempDir() + "layout-section.png"));
}

TEST_F(LayoutSection, ZoomViewZoomsOnADoubleTap) {
  auto* scroll = Find("ZoomView")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->ContentBounds().W, scroll->ViewBounds().W) << "the board is bigger than its view";
  const Vector2 at = Find("ZoomView")->Transform().ScreenCenter();
  // Both taps land on the same point, four frames in all.
  Tap(at);
  Tap(at);
  EXPECT_FLOAT_EQ(scroll->Zoom(), 2.5f);
}

}  // namespace
