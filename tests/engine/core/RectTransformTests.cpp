/*
 * Checks RectTransform against positions worked out by hand. The root fills a screen of 1000 by
 * 2000 with Y pointing down, so its children's coordinates are screen pixels. Anchors are
 * fractions of the parent and the pivot is a fraction of the element itself. Together with the
 * anchored position and the size delta they give an unturned rectangle, which rotation and scale
 * then change around the pivot. Tests of colour texts and of the Screen functions follow at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

using namespace Quorvane::Engine;

namespace {

class RectTest : public ::testing::Test {
 protected:
  // app is a member, so it exists before this body runs, and Object::Create has a scene to put the
  // root in.
  RectTest() {
    app.SetScreenSize({1000, 2000});
    root = Object::Create("Root");
    root->Transform().Stretch();
  }
  Application app;
  Object* root = nullptr;
};

// Allows a small difference, as turned corners come from sines and cosines.
void ExpectPoint(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.X, expected.X, 1e-3f) << what;
  EXPECT_NEAR(actual.Y, expected.Y, 1e-3f) << what;
}

TEST_F(RectTest, StretchedAnchorsFollowTheParentWithInsets) {
  Object* panel = Object::Create("Panel", root);
  // The insets are left, top, right and bottom: 1000 - 10 - 30 = 960 wide and 2000 - 20 - 40 =
  // 1940 high.
  panel->Transform().Stretch(10, 20, 30, 40);
  EXPECT_EQ(panel->Transform().Size(), (Vector2{960, 1940}));
  EXPECT_EQ(panel->Transform().ScreenRect(), (Rect{10, 20, 960, 1940}));
  app.SetScreenSize({500, 500});
  EXPECT_EQ(panel->Transform().ScreenRect(), (Rect{10, 20, 460, 440})) << "follows a screen resize";
  Object* half = Object::Create("Half", panel);
  // Spans the right half of a panel that is now 460 wide: 230 wide, starting at 10 + 230 = 240.
  // With anchors apart, the size delta is added to the span between them, so zero fills it
  // exactly.
  half->Transform().SetAnchors({0.5f, 0}, {1, 1});
  half->Transform().SetSizeDelta({0, 0});
  EXPECT_EQ(half->Transform().ScreenRect(), (Rect{240, 20, 230, 440}));
}

TEST_F(RectTest, PivotPlacesTheAnchoredPosition) {
  struct Case {
    Vector2 Anchor, Pivot, Position;
    Rect Expected;
  };
  // The left edge is anchor * 1000 + position - pivot * 100, and the top edge follows the same
  // rule with 2000 and 50. Third row: 1000 - 10 - 100 = 890 and 2000 - 20 - 50 = 1930.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {10, 20}, {10, 20, 100, 50}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {450, 975, 100, 50}},
      {{1, 1}, {1, 1}, {-10, -20}, {890, 1930, 100, 50}},
      {{0, 1}, {0, 1}, {0, 0}, {0, 1950, 100, 50}},
      {{0.5f, 0}, {0.5f, 0}, {0, 100}, {450, 100, 100, 50}},
  };
  for (const Case& c : cases) {
    Object* o = Object::Create("O", root);
    o->Transform().SetAnchors(c.Anchor, c.Anchor);
    o->Transform().SetPivot(c.Pivot);
    o->Transform().SetSizeDelta({100, 50});
    o->Transform().SetAnchoredPosition(c.Position);
    const Rect r = o->Transform().ScreenRect();
    EXPECT_NEAR(r.X, c.Expected.X, 1e-3f);
    EXPECT_NEAR(r.Y, c.Expected.Y, 1e-3f);
    EXPECT_NEAR(r.W, c.Expected.W, 1e-3f);
    EXPECT_NEAR(r.H, c.Expected.H, 1e-3f);
  }
}

TEST_F(RectTest, RotationScaleAndSquashMoveTheCorners) {
  Object* o = Object::Create("O", root);
  o->Transform().Place({0, 0}, {100, 50}, {200, 300});
  // With the pivot in the middle, (200, 300) is the centre, and the turns and scales below leave
  // it in place.
  o->Transform().SetPivot({0.5f, 0.5f});
  o->Transform().SetAnchoredPosition({200, 300});
  // The top-left corner lies at (-50, -25) from the centre. A quarter turn makes that (25, -50),
  // which gives (225, 250).
  o->Transform().SetRotation(90);
  Quad q = o->Transform().ScreenCorners();
  // A quarter turn clockwise (Y down): the top-left corner goes to the top-right.
  ExpectPoint(q.Corners[0], {225, 250}, "top-left");
  ExpectPoint(q.Corners[2], {175, 350}, "bottom-right");
  ExpectPoint(o->Transform().ScreenCenter(), {200, 300}, "centre");

  o->Transform().SetRotation(0);
  // The half size of 50 by 25 becomes 100 by 75, so the corner moves to 200 - 100 = 100 and 300 -
  // 75 = 225.
  o->Transform().SetLocalScale(Vector2{2, 3});
  q = o->Transform().ScreenCorners();
  ExpectPoint(q.Corners[0], {100, 225}, "scaled top-left");
  ExpectPoint(q.Corners[2], {300, 375}, "scaled bottom-right");

  o->Transform().SetLocalScale(1);
  o->Transform().SetYRotation(60);  // cos 60° = 0.5: half as wide
  q = o->Transform().ScreenCorners();
  // The half width drops from 50 to 25, so X runs from 175 to 225. Both upper corners stay at Y
  // 275: the turn narrows the element without perspective.
  ExpectPoint(q.Corners[0], {175, 275}, "squashed top-left");
  ExpectPoint(q.Corners[1], {225, 275}, "squashed top-right");
}

TEST_F(RectTest, ScreenAndLocalPointsRoundTripThroughNestedTransforms) {
  Object* a = Object::Create("A", root);
  a->Transform().Place({0.5f, 0.5f}, {400, 400});
  a->Transform().SetRotation(30);
  a->Transform().SetLocalScale(1.5f);
  Object* b = Object::Create("B", a);
  b->Transform().Place({0, 0}, {100, 80}, {50, 60});
  b->Transform().SetRotation(-45);
  // Both levels are rotated and the outer one is scaled too, so the way back only works if the
  // steps are undone in reverse order.
  for (const Vector2 local : {Vector2{0, 0}, Vector2{10, -20}, Vector2{35, 40}}) {
    const Vector2 screen = b->Transform().LocalToScreenPoint(local);
    Vector2 back;
    ASSERT_TRUE(b->Transform().ScreenPointToLocal(screen, back));
    ExpectPoint(back, local, "round trip");
  }
  EXPECT_TRUE(b->Transform().ContainsScreenPoint(b->Transform().ScreenCenter()));
  EXPECT_FALSE(b->Transform().ContainsScreenPoint({0, 0}));
  // A zero scale maps a whole row of local points to one screen point, so there is no way back and
  // the call returns false.
  b->Transform().SetLocalScale(Vector2{0, 1});
  Vector2 local;
  EXPECT_FALSE(b->Transform().ScreenPointToLocal({500, 1000}, local)) << "squashed flat: no local point";
}

TEST_F(RectTest, RootSpaceScalesAReferenceCanvasToTheScreen) {
  Object* canvas = Object::Create("Canvas");
  // The canvas keeps its own 1080 by 1920 units and is drawn at half scale, covering 540 by 960
  // pixels. The 100 unit corner is thus 50 pixels wide and starts at 540 - 50 = 490 and 960 - 50 =
  // 910.
  canvas->Transform().SetRootSpace({1080, 1920}, Affine::Scaling({0.5f, 0.5f}));
  Object* corner = Object::Create("Corner", canvas);
  corner->Transform().Place({1, 1}, {100, 100});
  EXPECT_EQ(corner->Transform().ScreenRect(), (Rect{490, 910, 50, 50}));
  // Sets where the pivot lies on the screen. Place made it the bottom-right corner here, so the
  // element covers 50 to 100 both ways.
  corner->Transform().SetScreenPosition({100, 100});
  EXPECT_EQ(corner->Transform().ScreenRect(), (Rect{50, 50, 50, 50}));
  // Sizes are in canvas units, not in screen pixels.
  corner->Transform().SetSize({300, 200});
  EXPECT_EQ(corner->Transform().Size(), (Vector2{300, 200}));
}

TEST(ColorTest, HexTexts) {
  // Six digits give full opacity. Eight digits set it with the last pair, and the leading # may be
  // left out.
  EXPECT_EQ(ColorFromHex("#ff0000"), (Color{1, 0, 0, 1}));
  const auto c = ColorFromHex("14213d80");
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->R, 0x14 / 255.0f, 1e-6f);
  EXPECT_NEAR(c->A, 0x80 / 255.0f, 1e-6f);
  for (const char* bad : {"", "#12345", "#gg0000", "#1234567", "red"}) EXPECT_FALSE(ColorFromHex(bad)) << bad;
  // The fallback colour is returned for a text that cannot be read.
  EXPECT_EQ(ColorFromHexOr("nope", Color{0, 0, 1, 1}), (Color{0, 0, 1, 1}));
}

}  // namespace

#include "engine/base/Log.h"
#include "engine/core/Screen.h"

namespace {

TEST(ScreenTest, StandInsWithoutABackend) {
  Application app;
  // Screen reports the size set on the application and derives the orientation from it: wider than
  // high reads as LandscapeLeft, higher than wide as Portrait.
  app.SetScreenSize({1920, 1080});
  EXPECT_EQ(Screen::Width(), 1920);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  app.SetScreenSize({1080, 1920});
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::NeverSleep);
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
  Quorvane::Engine::CaptureLogSink capture;
  // No address is opened here: the call returns false and the address appears in the log instead.
  EXPECT_FALSE(Screen::OpenUrl("https://example.org/"));
  EXPECT_TRUE(capture.Contains("https://example.org/"));
}

}  // namespace
