/*
 * Drives a scroll view with injected pointer, touch and wheel events, one frame at a time, and
 * checks where its content ends up. ScrollTest supplies the view, its content and the gestures; a
 * test calls Build first, since the gestures and Scrolled() work on the objects it makes. SnapTest
 * reuses all of that with a shorter view and adds a list that settles on whole pages. Most
 * expectations rest on two sums: the scroll range is content size minus view size, and speed is
 * pixels per frame times 60.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingScrollList.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

// Screen Y grows downwards, so a finger moving up has a negative `by` and makes Scrolled() grow.
// Scrolled() turns negative when the content is pulled below the view's top.
class ScrollTest : public ::testing::Test, public LayoutFixture {
 protected:
  // A 600 × 800 view at (100, 200) over content `contentSize` big, its top-left at the view's.
  void Build(Vector2 contentSize, Vector2 viewSize = {600, 800}) {
    view = Box("View", {100, 200, viewSize.X, viewSize.Y});
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    content = Node("Content", contentSize, view);
    content->AddComponent<Image>();
    scroll->SetContent(&content->Transform());
    scroll->SetHorizontal(false);
  }
  // How far the content's top is above the view's top.
  float Scrolled() const { return scroll->ViewBounds().Y - scroll->ContentBounds().Y; }
  // A finger drag in steps of `step` pixels, one frame each, without releasing.
  void DragBy(Vector2 from, Vector2 by, int steps, int id = 0) {
    Pointer(InputEventType::PointerDown, from, id);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      // Each position is worked out from the start, not added to the last one, so the final move
      // lands on from + by. With by.Y = -300 and 10 steps the finger moves 30 px a frame.
      Pointer(InputEventType::PointerMove, from + by * (static_cast<float>(i) / static_cast<float>(steps)), id);
      Frame();
    }
  }
  // Takes a frame of its own after the last move. Callers pass the point where the drag ended and
  // the same pointer id.
  void Release(Vector2 at, int id = 0) {
    Pointer(InputEventType::PointerUp, at, id);
    Frame();
  }
  // Only queues the event and runs no frame, so two fingers can be placed or moved within one
  // frame. Pressed stays true for moves and is false only for the release.
  void Touch(InputEventType type, int id, Vector2 at) {
    InputEvent e;
    e.Type = type;
    e.PointerId = id;
    e.IsTouch = true;
    e.Pressed = type != InputEventType::PointerUp;
    e.Position = at;
    app.InjectEvent(e);
  }
  // Sixty frames count as one second and a fraction of a frame is cut off: 0.25 s runs 15 frames.
  void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
  }

  Object* view = nullptr;
  Object* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, DragFollowsTheFingerAndAFlickCoastsAndSlowsDown) {
  // Content of 6000 px in an 800 px view leaves 5200 px to scroll, so there is room to coast.
  Build({600, 6000});
  DragBy({400, 900}, {0, -300}, 10);
  // The finger went 300 px, but its first 30 px step only starts the drag, which leaves 270.
  EXPECT_NEAR(Scrolled(), 270, 1) << "the content follows the finger once the drag began (30 px threshold step)";
  Release({400, 600});
  const float released = Scrolled();
  // Velocity is that of the content, which moves up the screen here, hence the change of sign.
  const float speed0 = -scroll->Velocity().Y;
  EXPECT_NEAR(speed0, 1800, 150) << "30 px a frame at 60 frames a second";
  RunFor(0.25f);
  const float speed1 = -scroll->Velocity().Y;
  EXPECT_GT(Scrolled(), released + 100) << "it keeps moving after the release";
  EXPECT_LT(speed1, speed0 * 0.75f) << "and slows down";
  EXPECT_GT(speed1, 0);
  RunFor(6);
  // An exact comparison: the speed has to reach zero, not just become small.
  EXPECT_EQ(scroll->Velocity().Y, 0) << "until it stops";
  const float rest = Scrolled();
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Scrolled(), rest);
  EXPECT_EQ(scroll->Velocity().X, 0) << "a vertical view never moves sideways";
}

TEST_F(ScrollTest, AShortFlickLeavesAsFastAsItMovedAndAPauseBeforeReleaseStopsIt) {
  Build({600, 6000});
  // 120 px in 3 steps is 40 px a frame, or 2400 px a second. The expected speed is the full one
  // even though the drag has so few frames.
  DragBy({400, 900}, {0, -120}, 3);
  Release({400, 780});
  EXPECT_NEAR(-scroll->Velocity().Y, 2400, 200) << "40 px a frame";

  // Lets the first flick run out, so that its speed can't mix with the second drag.
  RunFor(6);
  DragBy({400, 900}, {0, -300}, 10);
  // 18 frames without a move, after which the release has to leave no speed at all.
  RunFor(0.3f);  // the finger rests before it lifts
  Release({400, 600});
  EXPECT_EQ(scroll->Velocity().Y, 0);
}

TEST_F(ScrollTest, NoInertiaStopsAtTheRelease) {
  Build({600, 6000});
  scroll->SetInertia(false);
  DragBy({400, 900}, {0, -300}, 10);
  Release({400, 600});
  const float released = Scrolled();
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Scrolled(), released);
}

TEST_F(ScrollTest, ElasticEdgeGivesWayLessThanTheFingerAndSpringsBack) {
  Build({600, 3000});
  // At the top there is nothing further up to show, so pulling down 400 px goes straight past the
  // edge.
  DragBy({400, 300}, {0, 400}, 10);
  EXPECT_LT(Scrolled(), -20) << "pulled past the top";
  EXPECT_GT(Scrolled(), -300) << "but less far than the finger went";
  Release({400, 700});
  RunFor(1);
  EXPECT_NEAR(Scrolled(), 0, 0.01f) << "back at the top edge";
  EXPECT_EQ(scroll->Velocity().Y, 0);

  // At the bottom the same.
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  // The bottom is 3000 - 800 = 2200 px down, which is normalized position 0.
  EXPECT_NEAR(Scrolled(), 2200, 0.01f);
  DragBy({400, 900}, {0, -400}, 10);
  EXPECT_GT(Scrolled(), 2220);
  Release({400, 500});
  RunFor(1);
  EXPECT_NEAR(Scrolled(), 2200, 0.01f);
}

TEST_F(ScrollTest, ClampedEdgeNeverGivesWay) {
  Build({600, 3000});
  scroll->SetMovement(ScrollRect::MovementType::Clamped);
  DragBy({400, 300}, {0, 400}, 10);
  // Checked while the finger is still down: the edge holds during the drag, not only after it.
  EXPECT_FLOAT_EQ(Scrolled(), 0);
  Release({400, 700});
  // A fast flick into the bottom edge stops there.
  DragBy({400, 1000}, {0, -700}, 5, 1);
  // Has to name pointer 1, the id this drag began with. At 140 px a frame the flick has more than
  // enough speed to reach the edge at 2200.
  Release({400, 300}, 1);
  RunFor(3);
  EXPECT_NEAR(Scrolled(), 2200, 0.01f);
}

TEST_F(ScrollTest, NormalizedPositionAndValueChangedEvent) {
  Build({600, 3000});
  std::vector<Vector2> changes;
  scroll->OnValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
  Frame();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "top";
  scroll->SetVerticalNormalizedPosition(0.25f);
  // Position 1 is the top and 0 the bottom, so 0.25 lies 0.75 * 2200 = 1650 px down. The content
  // moves at once, while the event comes with the next frame.
  EXPECT_NEAR(Scrolled(), 0.75f * 2200, 0.01f);
  Frame();
  // The count also covers the frame run before the change, which must not have raised an event.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].Y, 0.25f, 1e-4f);
  Frame();
  EXPECT_EQ(changes.size(), 1u) << "no event while nothing moves";
  scroll->SetVerticalNormalizedPosition(7);
  EXPECT_NEAR(Scrolled(), 0, 0.01f) << "clamped to 0..1";
}

TEST_F(ScrollTest, HorizontalViewMovesSidewaysOnly) {
  Build({2400, 800});
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0) << "left edge";
  // A slanted drag: the 200 px of vertical travel must be ignored.
  DragBy({600, 600}, {-300, -200}, 10);
  Release({300, 400});
  RunFor(3);
  EXPECT_FLOAT_EQ(Scrolled(), 0) << "no vertical motion";
  EXPECT_GT(scroll->ViewBounds().X - scroll->ContentBounds().X, 270);
  // Horizontally 0 is the left edge and 1 the right, 2400 - 600 = 1800 px along.
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(scroll->ContentBounds().X + scroll->ContentBounds().W, scroll->ViewBounds().X + 600, 0.01f)
      << "right edge";
}

TEST_F(ScrollTest, WheelScrollsByLinesAndStopsAtTheEdges) {
  Build({600, 3000});
  scroll->SetScrollSensitivity(50);
  // The wheel events below are given no position, so the pointer is put over the view first.
  Pointer(InputEventType::PointerMove, {400, 600});
  InputEvent wheel;
  wheel.Type = InputEventType::Wheel;
  wheel.Wheel = {0, -3};  // towards the user: further down the list
  app.InjectEvent(wheel);
  Frame();
  // 3 lines of 50 px each. The 10 lines back would be 500 px, but only 150 are left before the
  // top.
  EXPECT_NEAR(Scrolled(), 150, 0.01f);
  wheel.Wheel = {0, 10};
  app.InjectEvent(wheel);
  Frame();
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
}

TEST_F(ScrollTest, PinchZoomsAboutTheCentreWithinTheLimits) {
  Build({600, 3000});
  scroll->SetHorizontal(true);
  scroll->SetPinchZoom(true);
  scroll->SetZoomLimits(1, 2.5f);
  std::vector<float> zooms;
  scroll->OnZoomChanged.AddListener([&](float z) { zooms.push_back(z); });
  // The fingers start 200 px apart around (400, 500). The view's corner is at (100, 200), so that
  // centre lies over content point (300, 300).
  Touch(InputEventType::PointerDown, 0, {300, 500});
  Touch(InputEventType::PointerDown, 1, {500, 500});
  Frame();
  EXPECT_TRUE(scroll->IsPinching());
  const Vector2 anchor{300, 300};  // the content point under (400, 500) at zoom 1
  EXPECT_NEAR(content->Transform().LocalToScreenPoint(anchor).X, 400, 0.01f);

  Touch(InputEventType::PointerMove, 0, {250, 520});
  Touch(InputEventType::PointerMove, 1, {550, 520});
  Frame();
  // The gap grew from 200 to 300 px, which is a zoom of 1.5, while the centre moved down 20 px.
  EXPECT_NEAR(scroll->Zoom(), 1.5f, 1e-4f);
  Vector2 under = content->Transform().LocalToScreenPoint(anchor);
  EXPECT_NEAR(under.X, 400, 0.05f) << "the point under the centre stays under it";
  EXPECT_NEAR(under.Y, 520, 0.05f) << "and follows the centre";

  Touch(InputEventType::PointerMove, 0, {100, 520});
  Touch(InputEventType::PointerMove, 1, {700, 520});
  Frame();
  // A gap of 600 px would be a zoom of 3.
  EXPECT_NEAR(scroll->Zoom(), 2.5f, 1e-4f) << "clamped to the largest zoom";
  under = content->Transform().LocalToScreenPoint(anchor);
  EXPECT_NEAR(under.X, 400, 0.05f);

  Touch(InputEventType::PointerMove, 0, {395, 520});
  Touch(InputEventType::PointerMove, 1, {405, 520});
  Frame();
  // A gap of 10 px would be 0.05. The three zoom events are for 1.5, 2.5 and 1.
  EXPECT_NEAR(scroll->Zoom(), 1, 1e-4f) << "clamped to the smallest zoom";
  EXPECT_EQ(zooms.size(), 3u);

  Touch(InputEventType::PointerUp, 0, {395, 520});
  Touch(InputEventType::PointerUp, 1, {405, 520});
  Frame();
  EXPECT_FALSE(scroll->IsPinching());
  RunFor(1);
  EXPECT_NEAR(scroll->ContentBounds().X, scroll->ViewBounds().X, 0.01f) << "elastic edges take over after the pinch";
}

TEST_F(ScrollTest, PinchIsOffUnlessAskedFor) {
  Build({600, 3000});
  Touch(InputEventType::PointerDown, 0, {300, 500});
  Touch(InputEventType::PointerDown, 1, {500, 500});
  Frame();
  // With pinching on, this gap going from 200 to 400 px would double the zoom.
  Touch(InputEventType::PointerMove, 0, {200, 500});
  Touch(InputEventType::PointerMove, 1, {600, 500});
  Frame();
  EXPECT_FALSE(scroll->IsPinching());
  EXPECT_FLOAT_EQ(scroll->Zoom(), 1);
}

TEST_F(ScrollTest, DoubleTapReportsThePositionAndCanToggleZoom) {
  Build({600, 3000});
  std::vector<Vector2> taps;
  scroll->OnDoubleTap.AddListener([&](Vector2 at) { taps.push_back(at); });
  // Press and release share one frame, so two calls in a row are one frame apart.
  auto tap = [&](Vector2 at) {
    Pointer(InputEventType::PointerDown, at);
    Pointer(InputEventType::PointerUp, at);
    Frame();
  };
  tap({400, 600});
  EXPECT_TRUE(taps.empty());
  tap({410, 605});
  ASSERT_EQ(taps.size(), 1u);
  // The event carries the position of the second tap, not the first.
  EXPECT_EQ(taps[0], (Vector2{410, 605}));
  tap({410, 605});
  EXPECT_EQ(taps.size(), 1u) << "a third tap starts a new pair";

  // Lets the unpaired third tap expire; otherwise the next tap could complete a pair with it.
  RunFor(1);
  tap({400, 600});
  RunFor(0.5f);
  tap({400, 600});
  EXPECT_EQ(taps.size(), 1u) << "too slow";
  RunFor(1);
  tap({400, 600});
  tap({600, 900});
  EXPECT_EQ(taps.size(), 1u) << "too far apart";
  tap({50, 50});
  tap({50, 50});
  EXPECT_EQ(taps.size(), 1u) << "outside the view";

  RunFor(1);
  scroll->SetPinchZoom(true);
  scroll->SetZoomLimits(1, 2);
  scroll->SetDoubleTapZoom(true);
  tap({400, 600});
  tap({400, 600});
  // From zoom 1 the double tap goes to the upper limit, and the event is still raised.
  EXPECT_FLOAT_EQ(scroll->Zoom(), 2);
  EXPECT_EQ(taps.size(), 2u);
}

// The view covers y 200 to 500 on screen and each page is as tall as the view, so page n rests at
// 300 * n. Tests begin on page 2, scrolled by 600.
class SnapTest : public ScrollTest {
 protected:
  void SetUp() override {
    Build({600, 1500}, {600, 300});  // five pages of 300
    list = view->AddComponent<SnappingScrollList>();
    list->SetStartingIndex(2);
    // Added before the first frame, so `pages` would catch an event raised while the list settles
    // in.
    list->OnPageChanged.AddListener([this](int page) { pages.push_back(page); });
    Frame();
  }
  SnappingScrollList* list = nullptr;
  std::vector<int> pages;
};

TEST_F(SnapTest, StartsOnTheStartingPageWithoutAnEvent) {
  EXPECT_EQ(list->PageCount(), 5);
  EXPECT_EQ(list->CurrentPage(), 2);
  EXPECT_NEAR(Scrolled(), 600, 0.01f);
  EXPECT_TRUE(pages.empty());
  list->SetStartingIndex(9);
  EXPECT_EQ(list->CurrentPage(), 4) << "clamped to the last page";
  EXPECT_NEAR(Scrolled(), 1200, 0.01f);
}

TEST_F(SnapTest, DragPastHalfAPageTurnsOnePageAndTellsOnce) {
  // 10 px a frame is slow, so distance decides here: 200 px is past half a page, which is 150.
  DragBy({400, 450}, {0, -200}, 20);
  Release({400, 250});
  EXPECT_TRUE(pages.empty()) << "the event waits for the glide to end";
  RunFor(0.5f);
  EXPECT_EQ(pages, (std::vector<int>{3}));
  EXPECT_EQ(list->CurrentPage(), 3);
  EXPECT_NEAR(Scrolled(), 900, 0.01f);
  RunFor(0.5f);
  EXPECT_EQ(pages.size(), 1u);

  // Less than half a page, slowly: back to the same page, no event.
  DragBy({400, 450}, {0, -100}, 20);
  Release({400, 350});
  RunFor(0.5f);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_NEAR(Scrolled(), 900, 0.01f);

  // Back up past half a page.
  DragBy({400, 250}, {0, 200}, 20);
  Release({400, 450});
  RunFor(0.5f);
  // The whole history is compared: the drag that fell back to page 3 must have added nothing.
  EXPECT_EQ(pages, (std::vector<int>{3, 2}));
  EXPECT_NEAR(Scrolled(), 600, 0.01f);
}

TEST_F(SnapTest, AQuickFlickTurnsAPageAndTheEndsHold) {
  // The first 40 px step only starts the drag, so the content moves 80 px. That is short of the
  // 150 px for half a page, and only the speed turns it.
  DragBy({400, 450}, {0, -120}, 3);
  Release({400, 330});
  RunFor(0.5f);
  EXPECT_EQ(pages, (std::vector<int>{3})) << "80 px in two frames is a flick";
  list->SetStartingIndex(4);
  DragBy({400, 450}, {0, -250}, 20);
  Release({400, 200});
  RunFor(0.5f);
  EXPECT_EQ(list->CurrentPage(), 4) << "no page after the last";
  // The last page rests at 1500 - 300 = 1200, the end of the content.
  EXPECT_NEAR(Scrolled(), 1200, 0.01f);
}

TEST_F(SnapTest, WheelTurnsOnePagePerNotch) {
  Pointer(InputEventType::PointerMove, {400, 300});
  InputEvent wheel;
  wheel.Type = InputEventType::Wheel;
  // A positive notch goes towards the start, from page 2 to page 1.
  wheel.Wheel = {0, 1};
  app.InjectEvent(wheel);
  Frame();
  RunFor(0.5f);
  EXPECT_EQ(pages, (std::vector<int>{1}));
  EXPECT_NEAR(Scrolled(), 300, 0.01f);
}

}  // namespace
