/*
 * Checks canvas scaling, the way nested groups combine, and tweens bound to UI components. The
 * scaling and group tests change their inputs row by row on one object tree and read the results
 * straight back, without running a frame in between. The tween tests fix the frame step at 0.125
 * s, so RunFrames(2) means 0.25 s and the values on the way can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

class CanvasTest : public ::testing::Test, public UiFixture {};

TEST_F(CanvasTest, ReferenceResolutionFitsTheScreenShape) {
  struct Case {
    Vector2 Screen;
    float Scale;
    Vector2 Size;
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the screen
  // divided by it. For 1920 x 1080 that is min(1.778, 0.5625) = 0.5625, giving 1920 / 0.5625 =
  // 3413.33 by 1920 units.
  const Case cases[] = {
      {{1080, 1920}, 1, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},
      {{1080, 2400}, 1, {1080, 2400}},            // a tall phone: width matches, more height
      {{1200, 1920}, 1, {1200, 1920}},            // a wide tablet: height matches, more width
      {{1920, 1080}, 0.5625f, {3413.33f, 1920}},  // landscape
  };
  Object* corner = Box("Corner", {0, 0, 100, 100});
  corner->Transform().Place({1, 1}, {100, 100});
  for (const Case& c : cases) {
    app.SetScreenSize(c.Screen);
    // Brings scale and size up to date with the new screen, since no frame runs in this loop.
    canvas->Refresh();
    EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4f);
    EXPECT_NEAR(canvas->Size().X, c.Size.X, 0.01f);
    EXPECT_NEAR(canvas->Size().Y, c.Size.Y, 0.01f);
    const Rect r = corner->Transform().ScreenRect();
    EXPECT_NEAR(r.X + r.W, c.Screen.X, 0.01f) << "anchored to the screen's corner";
    EXPECT_NEAR(r.Y + r.H, c.Screen.Y, 0.01f);
    EXPECT_NEAR(r.W, 100 * c.Scale, 0.01f);
  }
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAndGateInteractionDownTheTree) {
  Object* page = Box("Page", {0, 0, 1080, 1920});
  Object* panel = Box("Panel", {0, 0, 500, 500}, page);
  Object* leaf = Box("Leaf", {0, 0, 100, 100}, panel);
  auto* pageGroup = page->AddComponent<CanvasGroup>();
  auto* panelGroup = panel->AddComponent<CanvasGroup>();
  struct Case {
    float PageAlpha, PanelAlpha;
    bool PageInteractable, PanelInteractable, PanelIgnoresParents, PanelEnabled;
    float LeafAlpha;
    bool LeafInteractable;
  };
  // Alphas multiply, 0.5 * 0.5 = 0.25 in the second row, while interaction needs both flags. Each
  // row sets all six inputs, so nothing carries over from the row before.
  const Case cases[] = {
      {1, 1, true, true, false, true, 1, true},
      {0.5f, 0.5f, true, true, false, true, 0.25f, true},
      {0.5f, 1, false, true, false, true, 0.5f, false},
      {1, 0.2f, true, false, false, true, 0.2f, false},
      {0.5f, 0.8f, false, true, true, true, 0.8f, true},     // ignores the page's alpha and flag
      {0.5f, 0.8f, false, true, false, false, 0.5f, false},  // a disabled group counts for nothing
  };
  for (const Case& c : cases) {
    pageGroup->SetAlpha(c.PageAlpha);
    panelGroup->SetAlpha(c.PanelAlpha);
    pageGroup->SetInteractable(c.PageInteractable);
    panelGroup->SetInteractable(c.PanelInteractable);
    panelGroup->SetIgnoreParentGroups(c.PanelIgnoresParents);
    panelGroup->SetEnabled(c.PanelEnabled);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*leaf), c.LeafAlpha, 1e-5f);
    EXPECT_EQ(CanvasGroup::GroupsAllowInteraction(*leaf), c.LeafInteractable);
  }
  pageGroup->SetAlpha(2);
  EXPECT_FLOAT_EQ(pageGroup->Alpha(), 1.0f);
}

TEST_F(CanvasTest, UiTweensTargetTheirComponentAndDieWithIt) {
  app.SetFrameStep(0.125);
  Object* page = Box("Page", {0, 0, 1080, 1920});
  auto* group = page->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  bool faded = false;
  UiTweens::Fade(*group, 1, 0.5f)->OnComplete([&] { faded = true; });
  UiTweens::MoveAnchored(page->Transform(), {100, 0}, 1.0f);
  // A quarter of a second is half of the fade, so 0.5, and a quarter of the move, so 25 of 100
  // units.
  app.RunFrames(2);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(page->Transform().AnchoredPosition().X, 25, 1e-3f);
  EXPECT_TRUE(Tween::IsTweening(group));
  EXPECT_TRUE(Tween::IsTweening(&page->Transform()));
  // The true makes the tween finish as it is killed: alpha jumps to 1 and OnComplete runs before
  // the call returns. The move is not counted, because its target is the transform and not the
  // group.
  EXPECT_EQ(Tween::KillTweensOf(group, true), 1);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(faded);

  Object::Destroy(page);
  // Destroying the page does not take the move out at once; it is dropped while later frames run.
  EXPECT_EQ(Tween::ActiveCount(), 1u);
  app.RunFrames(2);  // the move, half done, would touch a destroyed transform without its link
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(CanvasTest, AnchorsRotationAndColourTweens) {
  app.SetFrameStep(0.125);
  Object* o = Box("O", {0, 0, 100, 100});
  UiTweens::AnchorsTo(o->Transform(), {0, 0}, {1, 1}, 0.5f);
  UiTweens::RotateTo(o->Transform(), 90, 0.5f);
  UiTweens::ColorTo(*o->GetComponent<Image>(), Color{0, 0, 0, 1}, 0.5f);
  UiTweens::SpinYTo(o->Transform(), 180, 0.5f);
  // At 0.25 of 0.5 s each value is midway: 90 degrees gives 45 and 180 gives 90. The X scale is
  // then cos 90 = 0, while Y stays 1.
  app.RunFrames(2);
  EXPECT_NEAR(o->Transform().AnchorMax().X, 0.5f, 1e-4f);
  EXPECT_NEAR(o->Transform().Rotation(), 45, 1e-3f);
  EXPECT_NEAR(o->GetComponent<Image>()->GetColor().R, 0.5f, 1e-4f);
  EXPECT_NEAR(o->Transform().YRotation(), 90, 1e-3f);
  EXPECT_NEAR(o->Transform().LocalToScreen().ScaleFactors().X, 0, 1e-4f) << "edge-on halfway through a coin spin";
  EXPECT_NEAR(o->Transform().LocalToScreen().ScaleFactors().Y, 1, 1e-4f);
}

}  // namespace
