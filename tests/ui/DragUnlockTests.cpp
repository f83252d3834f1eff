/*
 * Drags a handle towards a target with injected pointer events and checks where the dragged copy
 * may go, when the target is armed and when it reports an unlock. The fixture places the target
 * above the handle, links the two and keeps both screen centres as the start and goal of the
 * drags. Starting a drag creates the copy and arms the target; a drop on the armed target begins a
 * flash, and Unlocked fires when the fade time is over. Results are read only after a frame has
 * run, because the pointer input is handled there. Screen Y grows downward, so moving up means a
 * smaller Y.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/Build.h"
#include "ui/DragUnlockSource.h"
#include "ui/DragUnlockTarget.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;

namespace {


// A thing that can be dragged but is no unlock handle.
struct PlainDrag : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  // The empty handlers are enough to make the object draggable. Since they do nothing with the
  // target, a drag of this object leaves it unarmed.
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData&) override {}
  void OnEndDrag(PointerEventData&) override {}
};

class DragUnlockTest : public ::testing::Test, public UiFixture {
 protected:
  // The canvas comes from the UiFixture base, which is fully constructed before this body runs.
  DragUnlockTest() {
    Object* t = Build::Placed(*canvasObject, "Target", {0.5f, 0}, {300, 300}, {0, 400});
    targetImage = t->AddComponent<Image>();
    target = t->AddComponent<DragUnlockTarget>();
    // Each state gets its own colour, so the tint alone tells the tests which state the target
    // shows.
    ColorBlock colors;
    colors.Normal = {0.5f, 0.5f, 0.5f, 1};
    colors.Highlighted = {0.7f, 0.7f, 0.7f, 1};
    colors.Pressed = {0.2f, 0.9f, 0.2f, 1};
    colors.Disabled = {0.3f, 0.3f, 0.3f, 0.5f};
    // The drop test depends on this length: it looks 0.4 s and then 0.6 s after the drop, on
    // either side of 0.5 s.
    colors.FadeDuration = 0.5f;
    target->SetColors(colors);

    Object* h = Build::Placed(*canvasObject, "Handle", {0.5f, 0}, {200, 200}, {0, 1500});
    // HandleAlpha reads this group without a null check, so the handle must have one.
    h->AddComponent<CanvasGroup>();
    auto* handleImage = h->AddComponent<Image>();
    source = h->AddComponent<DragUnlockSource>(handleImage, target, &t->Transform());
    // The link runs both ways: the source was given the target above, and the target is told here
    // which source belongs to it.
    target->dragSource = source;
    target->Unlocked.AddListener([this] { ++unlocks; });
    // A frame runs before the centres are measured, so they are read from a settled layout and can
    // serve as fixed points.
    Frame();
    start = h->Transform().ScreenCenter();
    goal = t->Transform().ScreenCenter();
  }

  // The press alone does not start a drag. The 30 units upward carry the pointer past the drag
  // threshold, and the frame lets the copy appear.
  void BeginDrag() {
    Pointer(InputEventType::PointerDown, start);
    Pointer(InputEventType::PointerMove, start + Vector2{0, -30});
    Frame();
  }
  // Without a copy it returns (-1, -1), which is off the screen and fails the position checks
  // instead of reading through a null pointer.
  Vector2 IconAt(Vector2 finger) {
    Pointer(InputEventType::PointerMove, finger);
    Frame();
    Object* icon = source->DraggingIcon();
    return icon ? icon->Transform().ScreenCenter() : Vector2{-1, -1};
  }
  float HandleAlpha() const { return source->GetObject().GetComponent<CanvasGroup>()->Alpha(); }

  Image* targetImage = nullptr;
  DragUnlockTarget* target = nullptr;
  DragUnlockSource* source = nullptr;
  Vector2 start, goal;
  int unlocks = 0;
};

TEST_F(DragUnlockTest, WithTheDefaultsTheIconKeepsToItsColumnAndNeverGoesBelowTheStart) {
  EXPECT_FALSE(target->interactable()) << "armed only by a drag";
  EXPECT_EQ(target->TargetTint(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
  BeginDrag();
  Object* icon = source->DraggingIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Name(), "drag icon");
  EXPECT_EQ(icon->Parent(), canvasObject);
  // As the last sibling the copy is drawn over everything else on the canvas.
  EXPECT_EQ(icon->SiblingIndex(), canvasObject->ChildCount() - 1);
  EXPECT_EQ(HandleAlpha(), 0.5f);
  EXPECT_TRUE(target->interactable());

  struct Case {
    Vector2 finger;
    Vector2 icon;
  };
  const Case cases[] = {
      {{200, start.Y}, start},                          // left
      {{900, start.Y}, start},                          // right
      {{540, 1800}, start},                             // down
      {{100, 1900}, start},                             // down and left
      {{800, 1000}, {start.X, 1000}},                   // up and right: only up counts
      {{540, 200}, {start.X, 200}},                     // past the target: free upward
  };
  for (const Case& c : cases) {
    // All the rows belong to one drag, so the copy must also find its way back. The finger at
    // (800, 1000) gives (start.X, 1000), and a finger at y 1800, below the start, brings the copy
    // to the start again.
    const Vector2 at = IconAt(c.finger);
    EXPECT_NEAR(at.X, c.icon.X, 0.5f) << c.finger.X << "," << c.finger.Y;
    EXPECT_NEAR(at.Y, c.icon.Y, 0.5f) << c.finger.X << "," << c.finger.Y;
  }
  // The release is below the handle and far from the target, so it counts as a miss.
  Pointer(InputEventType::PointerUp, {540, 1800});
  Frame();
  // The source lets go of its pointer first; the second frame gives the copy itself time to leave
  // the tree.
  Frame();
  EXPECT_EQ(source->DraggingIcon(), nullptr);
  EXPECT_EQ(canvasObject->FindDeep("drag icon"), nullptr) << "the copy never outlives the drag";
  EXPECT_EQ(HandleAlpha(), 1.0f);
  EXPECT_FALSE(target->interactable()) << "a missed drop disarms the target";
  EXPECT_EQ(unlocks, 0);
}

TEST_F(DragUnlockTest, BetweenSourceAndTargetTheIconStopsAtTheTargetCentre) {
  // The constraint is set before the drag begins, replacing the default that lets the copy go past
  // the target.
  source->constrainY = DragConstraint::ConstrainSourceAndTarget;
  source->constrainX = DragConstraint::ConstrainNone;
  BeginDrag();
  // A finger at y 100 is above the target and one at 1900 is below the handle, so the copy stops
  // at the goal and at the start in turn.
  EXPECT_NEAR(IconAt({540, 100}).Y, goal.Y, 0.5f);
  EXPECT_NEAR(IconAt({540, 1900}).Y, start.Y, 0.5f);
  const Vector2 mid = IconAt({700, 900});
  EXPECT_NEAR(mid.Y, 900, 0.5f);
  EXPECT_NEAR(mid.X, 700, 0.5f) << "x is free";
  // The rule changes during the drag and applies from the next move on, so it is not fixed when
  // the drag begins.
  source->constrainX = DragConstraint::ConstrainMax;
  EXPECT_NEAR(IconAt({900, 900}).X, start.X, 0.5f) << "never right of the start";
  EXPECT_NEAR(IconAt({300, 900}).X, 300, 0.5f);
}

TEST(DragConstraintTest, EachConstraintHoldsOneAxis) {
  struct Case {
    DragConstraint constraint;
    float value, expected;
  };
  // Start 10, target 50, on an axis growing upward.
  const Case cases[] = {
      {DragConstraint::ConstrainNone, -5, -5},   {DragConstraint::ConstrainMin, -5, 10},
      {DragConstraint::ConstrainMin, 70, 70},    {DragConstraint::ConstrainMax, 70, 10},
      {DragConstraint::ConstrainMax, -5, -5},    {DragConstraint::AxisLocked, 33, 10},
      {DragConstraint::ConstrainSourceAndTarget, 70, 50}, {DragConstraint::ConstrainSourceAndTarget, -5, 10},
      {DragConstraint::ConstrainSourceAndTarget, 30, 30},
  };
  for (const Case& c : cases) {
    // Exact comparison works because each result is the value itself or one of the two bounds,
    // with no arithmetic in between.
    EXPECT_EQ(DragUnlockSource::Constrain(c.constraint, c.value, 10, 50), c.expected)
        << static_cast<int>(c.constraint) << " " << c.value;
  }
  // The start is 50 and the target 10, so the range is still 10 to 50 and 70 is held at 50. The
  // bounds have to be sorted first; the start is not always the lower one.
  EXPECT_EQ(DragUnlockSource::Constrain(DragConstraint::ConstrainSourceAndTarget, 70, 50, 10), 50)
      << "a target below the start bounds the other way";
}

TEST_F(DragUnlockTest, ADropFlashesPressedAndUnlocksOnlyAfterTheFadeDuration) {
  BeginDrag();
  IconAt(goal);
  Pointer(InputEventType::PointerUp, goal);
  Frame();
  EXPECT_EQ(source->DraggingIcon(), nullptr) << "the drop ends the drag";
  // The tint is the colour the fade is heading for, so it reads as pressed at once although the
  // fade has only begun.
  EXPECT_EQ(target->TargetTint(), (Color{0.2f, 0.9f, 0.2f, 1})) << "heading for the pressed colour";
  EXPECT_EQ(unlocks, 0);
  RunFor(0.4);
  EXPECT_EQ(unlocks, 0) << "not before the 0.5 s fade";
  RunFor(0.2);
  EXPECT_EQ(unlocks, 1);
  // A further second would show a second unlock if the finished flash were to fire again.
  RunFor(1.0);
  EXPECT_EQ(unlocks, 1) << "once per drop";
  EXPECT_NE(target->TargetTint(), (Color{0.2f, 0.9f, 0.2f, 1})) << "back from the flash";
}

TEST_F(DragUnlockTest, ADropOnATargetNoDragArmedDoesNothing) {
  Object* other = Build::Placed(*canvasObject, "Other", {0, 0}, {200, 200}, {100, 1500});
  other->AddComponent<Image>();
  other->AddComponent<PlainDrag>();
  Frame();
  const Vector2 from = other->Transform().ScreenCenter();
  Pointer(InputEventType::PointerDown, from);
  Pointer(InputEventType::PointerMove, from + Vector2{0, -40});
  // This is a full drag and release over the target, made by an object that never armed it.
  Pointer(InputEventType::PointerMove, goal);
  Frame();
  Pointer(InputEventType::PointerUp, goal);
  Frame();
  RunFor(1.0);
  EXPECT_EQ(unlocks, 0);
  PointerEventData data;
  // Calling the handler directly with blank data leaves out the event system, so the refusal must
  // come from the target itself.
  target->OnDrop(data);
  RunFor(1.0);
  EXPECT_EQ(unlocks, 0);
  EXPECT_EQ(target->TargetTint(), (Color{0.3f, 0.3f, 0.3f, 0.5f})) << "still shown as disabled";
}

TEST_F(DragUnlockTest, TargetStatesFollowArmingAndThePointerAndCanvasGroups) {
  BeginDrag();
  EXPECT_EQ(target->TargetTint(), (Color{0.5f, 0.5f, 0.5f, 1})) << "armed: normal";
  IconAt(goal);
  EXPECT_TRUE(target->isPointerInside());
  EXPECT_EQ(target->currentSelectionState(), Quorvane::UI::SelectionState::Highlighted);
  EXPECT_EQ(target->TargetTint(), (Color{0.7f, 0.7f, 0.7f, 1}));
  // Moving off the target while still dragging keeps it armed, so it falls back to normal and not
  // to disabled.
  IconAt({540, 1000});
  EXPECT_EQ(target->currentSelectionState(), Quorvane::UI::SelectionState::Normal);
  // A group above that takes input away shows the target disabled and refuses the drop.
  auto* group = target->GetObject().AddComponent<CanvasGroup>();
  // The drag is still running, so the target remains armed. Only the group blocks it, which shows
  // that both conditions are needed for a drop to count.
  group->SetInteractable(false);
  Frame();
  EXPECT_FALSE(target->IsInteractable());
  EXPECT_EQ(target->TargetTint(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
  IconAt(goal);
  Pointer(InputEventType::PointerUp, goal);
  Frame();
  RunFor(1.0);
  EXPECT_EQ(unlocks, 0);
}

TEST_F(DragUnlockTest, AHandleWithNoCanvasAboveIgnoresDrags) {
  // Created without a parent, the object has no canvas above it on which a copy could be placed.
  Object* loose = Object::Create("Loose");
  auto* image = loose->AddComponent<Image>();
  auto* orphan = loose->AddComponent<DragUnlockSource>(image, target, &target->Transform());
  PointerEventData data;
  data.Position = {10, 10};
  orphan->OnBeginDrag(data);
  EXPECT_EQ(orphan->DraggingIcon(), nullptr);
  EXPECT_FALSE(target->interactable());
  // Both handlers must cope with a drag that never produced a copy, as they are called here right
  // after a refused begin.
  orphan->OnDrag(data);
  orphan->OnEndDrag(data);
  EXPECT_EQ(canvasObject->FindDeep("drag icon"), nullptr);
}

}  // namespace
