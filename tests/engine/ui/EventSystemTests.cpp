/*
 * Feeds pointer, wheel and key events into an app and checks which UI objects react, and in what
 * order. Pointer, Key and app.InjectEvent queue input and Frame lets the app work through it, so
 * several events before one Frame are handled in sequence within that frame. Probes write their
 * callbacks as "Name:event" into a shared log, which is compared whole and cleared between steps.
 * Button tests count clicks through OnClick instead, and others ask EventSystem or Input directly.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;
using Journal = std::vector<std::string>;

namespace {

class EventTest : public ::testing::Test, public UiFixture {
 protected:
  Journal log;
};

TEST_F(EventTest, TapSendsDownUpClickAndMouseHoverEntersAndExits) {
  Object* outer = Box("Outer", {100, 100, 400, 400});
  // Child positions count from the parent's corner, so Inner covers 150 to 250 on both axes and
  // (120, 120) hits Outer alone.
  Object* inner = Box("Inner", {50, 50, 100, 100}, outer);
  outer->AddComponent<Probe>(log);
  inner->AddComponent<Probe>(log);

  Pointer(InputEventType::PointerMove, {20, 20});
  Frame();
  EXPECT_TRUE(log.empty());
  Pointer(InputEventType::PointerMove, {120, 120});
  Frame();
  EXPECT_EQ(log, (Journal{"Outer:enter"}));
  log.clear();
  Pointer(InputEventType::PointerMove, {170, 170});
  Frame();
  EXPECT_EQ(log, (Journal{"Inner:enter"})) << "moving into a child enters only the child";
  log.clear();
  Pointer(InputEventType::PointerDown, {170, 170});
  Pointer(InputEventType::PointerUp, {172, 171});
  Frame();
  EXPECT_EQ(log, (Journal{"Inner:down", "Inner:up", "Inner:click"}));
  log.clear();
  Pointer(InputEventType::PointerMove, {900, 900});
  Frame();
  EXPECT_EQ(log, (Journal{"Inner:exit", "Outer:exit"}));
}

TEST_F(EventTest, ReleasingElsewhereGivesUpButNoClick) {
  Box("A", {100, 100, 200, 200})->AddComponent<Probe>(log);
  Box("B", {500, 100, 200, 200})->AddComponent<Probe>(log, false);
  Pointer(InputEventType::PointerDown, {150, 150}, 3);
  Frame();
  // The third argument is the pointer id, which ties this release to the press on A. A click needs
  // press and release on the same object.
  Pointer(InputEventType::PointerUp, {550, 150}, 3);
  Frame();
  EXPECT_EQ(log, (Journal{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(EventTest, DragBeginsPastTheThresholdDropsOnTargetAndNeverClicks) {
  Object* source = Box("Source", {100, 100, 200, 200});
  source->AddComponent<Probe>(log);
  Object* target = Box("Target", {600, 100, 200, 200});
  target->AddComponent<Probe>(log);
  events->SetDragThreshold(20);

  Pointer(InputEventType::PointerDown, {150, 150}, 0);
  Pointer(InputEventType::PointerMove, {160, 150}, 0);  // 10 px: still a press
  Frame();
  EXPECT_EQ(log, (Journal{"Source:enter", "Source:down"}));
  EXPECT_FALSE(events->IsDragging());
  log.clear();
  // Passing the threshold gives begin-drag and a first drag in the same move. The next move
  // crosses onto Target: exit and enter follow the pointer, while drag keeps going to Source,
  // where the press began.
  Pointer(InputEventType::PointerMove, {175, 150}, 0);  // 25 px: a drag
  Pointer(InputEventType::PointerMove, {650, 150}, 0);
  Frame();
  EXPECT_TRUE(events->IsDragging());
  EXPECT_EQ(log, (Journal{"Source:begin-drag", "Source:drag", "Source:exit", "Target:enter", "Source:drag"}));
  log.clear();
  // The order matters to handlers: the target gets its drop before the source hears end-drag, so a
  // source that cleans up in end-drag still has its state when the drop is handled.
  Pointer(InputEventType::PointerUp, {650, 150}, 0);
  Frame();
  EXPECT_EQ(log, (Journal{"Source:up", "Target:drop", "Source:end-drag", "Target:exit"}));
  EXPECT_FALSE(events->IsDragging());
}

TEST_F(EventTest, ButtonInsideADragAreaLetsGoWhenTheDragStarts) {
  Object* list = Box("List", {0, 0, 1080, 1000});
  list->AddComponent<Probe>(log);
  Object* item = Box("Item", {100, 100, 300, 150}, list);
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.AddListener([&] { ++clicks; });
  Pointer(InputEventType::PointerDown, {150, 150}, 1);
  // The button takes the press, so the log has no List:down, but the drag goes up to the list. The
  // release at (150, 160) is on the button again and 10 px from the start, yet the drag in between
  // rules out a click.
  Pointer(InputEventType::PointerMove, {150, 400}, 1);
  Pointer(InputEventType::PointerUp, {150, 160}, 1);
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (Journal{"List:enter", "List:begin-drag", "List:drag", "List:drop", "List:end-drag", "List:exit"}));
  log.clear();
  Pointer(InputEventType::PointerDown, {150, 150}, 1);
  Pointer(InputEventType::PointerUp, {150, 150}, 1);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, RaycastTakesTheTopmostAndRespectsBlockingFlags) {
  Object* under = Box("Under", {0, 0, 500, 500});
  Object* over = Box("Over", {0, 0, 500, 500});
  const Vector2 p{100, 100};
  EXPECT_EQ(EventSystem::Raycast(p), over) << "later siblings draw on top";
  under->SetAsLastSibling();
  EXPECT_EQ(EventSystem::Raycast(p), under);
  under->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(EventSystem::Raycast(p), over) << "not a raycast target";
  auto* group = over->AddComponent<CanvasGroup>();
  // With under switched off as a target and the group of over not blocking, nothing is left to
  // hit: the canvas object itself does not count.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(EventSystem::Raycast(p), nullptr);
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  EXPECT_EQ(EventSystem::Raycast(p), over) << "a non-interactable group still catches the pointer";
  EXPECT_EQ(EventSystem::RaycastAll(p), (std::vector<Object*>{over}));
  under->GetComponent<Image>()->SetRaycastTarget(true);
  // The list runs front to back, so its first entry is what Raycast returns.
  EXPECT_EQ(EventSystem::RaycastAll(p), (std::vector<Object*>{under, over}));

  // A second canvas with a higher sort order is hit first.
  Object* popupRoot = Object::Create("Popup");
  popupRoot->AddComponent<Canvas>()->SetSortOrder(5);
  Object* popup = Box("PopupBox", {50, 50, 100, 100}, popupRoot);
  EXPECT_EQ(EventSystem::Raycast(p), popup);
  // This puts the popup below the fixture's canvas, so it loses the hit although its box still
  // covers the point.
  popupRoot->GetComponent<Canvas>()->SetSortOrder(-1);
  EXPECT_EQ(EventSystem::Raycast(p), under);
  popup->SetActive(false);
  // ElementsAt is wider than Raycast: it also lists the canvas object, which Raycast passed over
  // above.
  const auto every = EventSystem::ElementsAt(p);
  EXPECT_EQ(every.front(), under);
  EXPECT_NE(std::find(every.begin(), every.end(), canvasObject), every.end());
}

TEST_F(EventTest, RectMaskClipsHitsOfItsSubtree) {
  Object* viewport = Box("Viewport", {100, 100, 200, 200});
  viewport->AddComponent<RectMask>();
  viewport->GetComponent<Image>()->SetRaycastTarget(false);
  // The content reaches down to y 900 on the screen but the viewport ends at 300, so (150, 500)
  // lies in the content and outside the mask.
  Object* content = Box("Content", {0, 0, 200, 800}, viewport);
  EXPECT_EQ(EventSystem::Raycast({150, 150}), content);
  EXPECT_EQ(EventSystem::Raycast({150, 500}), nullptr) << "outside the mask the content is hidden";
}

TEST_F(EventTest, ButtonsClickOnlyWhenThemselvesAndTheirGroupsAreInteractable) {
  Object* page = Box("Page", {0, 0, 1080, 1920});
  auto* pageGroup = page->AddComponent<CanvasGroup>();
  Object* ok = Box("Ok", {100, 100, 300, 150}, page);
  auto* button = ok->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.AddListener([&] { ++clicks; });
  auto tap = [&] {
    Pointer(InputEventType::PointerDown, {200, 150}, 0);
    Pointer(InputEventType::PointerUp, {200, 150}, 0);
    Frame();
  };
  tap();
  EXPECT_EQ(clicks, 1);
  // The button's own flag stays true here; the parent group alone puts it in the Disabled state.
  pageGroup->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1) << "the page's group gates the button";
  EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
  pageGroup->SetInteractable(true);
  button->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  button->SetEnabled(false);
  tap();
  EXPECT_EQ(clicks, 1);
  button->SetEnabled(true);
  tap();
  EXPECT_EQ(clicks, 2);
}

// A page with nothing but buttons: Return and keypad Enter press the focused one, once per key
// press (held keys repeat without pressing again), and nothing when the focus is elsewhere.
TEST_F(EventTest, ReturnPressesTheFocusedButtonOnAPageWithOnlyButtons) {
  Object* ok = Box("Ok", {100, 100, 300, 150});
  Object* cancel = Box("Cancel", {100, 400, 300, 150});
  int okClicks = 0;
  int cancelClicks = 0;
  ok->AddComponent<Button>()->OnClick.AddListener([&] { ++okClicks; });
  cancel->AddComponent<Button>()->OnClick.AddListener([&] { ++cancelClicks; });
  Frame();
  events->SetSelected(ok);
  Key(Quorvane::Engine::Key::Return, true);
  Key(Quorvane::Engine::Key::Return, false);
  Frame();
  EXPECT_EQ(okClicks, 1);
  InputEvent repeat;
  repeat.Type = InputEventType::KeyDown;
  repeat.KeyCode = Quorvane::Engine::Key::Return;
  // Return was released above, so without this flag the event would count as a new press.
  repeat.Repeat = true;
  app.InjectEvent(repeat);
  Frame();
  EXPECT_EQ(okClicks, 1) << "a held key does not press again";
  events->SetSelected(cancel);
  Key(Quorvane::Engine::Key::KeypadEnter, true);
  Frame();
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks, 1);
  events->SetSelected(nullptr);
  Key(Quorvane::Engine::Key::Return, true);
  Frame();
  EXPECT_EQ(okClicks + cancelClicks, 2) << "no focus, no press";
}

TEST_F(EventTest, PressedButtonTintsItsGraphicAndFadesBack) {
  Object* ok = Box("Ok", {100, 100, 300, 150});
  auto* image = ok->GetComponent<Image>();
  image->SetColor(Color{0.2f, 0.4f, 0.6f, 1});
  auto* button = ok->AddComponent<Button>();
  ColorBlock colors;
  colors.FadeDuration = 0;
  button->SetColors(colors);
  Pointer(InputEventType::PointerDown, {200, 150}, 0);
  Frame();
  EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
  // The drawn colour is the base colour times the tint: 0.2 * 0.85 = 0.17. The zero fade duration
  // lets the tint arrive within this one frame.
  EXPECT_NEAR(image->DrawColor().R, 0.2f * 0.85f, 1e-4f);
  EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1})) << "the base colour stays";
  colors.FadeDuration = 0.1f;
  button->SetColors(colors);
  Pointer(InputEventType::PointerUp, {200, 150}, 0);
  Frame();
  // Released and selected: fading from the pressed colour to the selected one, not jumping.
  EXPECT_GT(image->Tint().R, 0.85f);
  EXPECT_LT(image->Tint().R, 0.96f);
  // Ten frames outlast the 0.1 s fade. The tint comes to rest at 0.96, not 1, because the press
  // left the button selected.
  app.RunFrames(10);
  EXPECT_FLOAT_EQ(image->Tint().R, 0.96f);
  EXPECT_EQ(events->Selected(), ok);
  EXPECT_EQ(button->CurrentState(), SelectionState::Selected);
}

TEST_F(EventTest, TwoTouchesAtOnceAndTheirPhases) {
  Object* left = Box("Left", {0, 0, 500, 500});
  Object* right = Box("Right", {580, 0, 500, 500});
  int leftClicks = 0, rightClicks = 0;
  left->AddComponent<Button>()->OnClick.AddListener([&] { ++leftClicks; });
  right->AddComponent<Button>()->OnClick.AddListener([&] { ++rightClicks; });
  Pointer(InputEventType::PointerDown, {100, 100}, 0);
  Pointer(InputEventType::PointerDown, {700, 100}, 1);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
  EXPECT_TRUE(events->IsPointerPressed());
  EXPECT_FALSE(app.IsIdle()) << "a finger on the screen keeps the loop awake";
  Pointer(InputEventType::PointerMove, {104, 100}, 0);
  Frame();
  EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Moved);
  EXPECT_EQ(Input::Touches()[0].DeltaPosition, (Vector2{4, 0}));
  EXPECT_EQ(Input::Touches()[1].Phase, TouchPhase::Stationary);
  Pointer(InputEventType::PointerUp, {700, 100}, 1);
  Frame();
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(leftClicks, 0);
  // A lifted finger stays in the list for the frame of its release, so that its end can be read,
  // and is gone a frame later.
  EXPECT_EQ(Input::Touches()[1].Phase, TouchPhase::Ended);
  Pointer(InputEventType::PointerCancel, {104, 100}, 0);
  Frame();
  EXPECT_EQ(leftClicks, 0) << "a cancelled touch never clicks";
  EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(events->IsPointerPressed());
  // Idleness is checked after fifteen more frames, so that leftovers such as a button's colour
  // fade have time to end.
  app.RunFrames(15);
  EXPECT_TRUE(app.IsIdle());
}

TEST_F(EventTest, KeysCountInTheFrameTheyArrive) {
  // In front of :: the name Key is looked up as a type, so Key::Escape finds the enum even though
  // a bare Key( calls the helper function of the same name.
  Key(Key::Escape, true);
  Key(Key::Keypad7, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  // The keypad key counts as its digit, 7. In a frame without a new digit press the result is -1,
  // as checked below, even while the key is held.
  EXPECT_EQ(Input::DigitDown(), 7);
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_EQ(Input::DigitDown(), -1);
  Key(Key::Escape, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  InputEvent repeat;
  repeat.Type = InputEventType::KeyDown;
  repeat.KeyCode = Key::Return;
  app.InjectEvent(repeat);
  Frame();
  repeat.Repeat = true;
  app.InjectEvent(repeat);
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Return)) << "held-key repeats are not presses";
}

TEST_F(EventTest, WheelScrollsWhatIsUnderTheMouse) {
  Object* list = Box("List", {0, 0, 500, 500});
  list->AddComponent<Probe>(log);
  Box("Row", {0, 0, 500, 100}, list);  // no handler: the scroll bubbles to the list
  // The wheel event is given no position here, so the move has to be queued first to put the mouse
  // over the list.
  Pointer(InputEventType::PointerMove, {50, 50});
  InputEvent wheel;
  wheel.Type = InputEventType::Wheel;
  wheel.Wheel = {0, -1};
  app.InjectEvent(wheel);
  Frame();
  EXPECT_EQ(log, (Journal{"List:enter", "List:scroll"}));
  EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, -1}));
  log.clear();
  // The move is handled before the wheel event of the same frame, so the scroll finds the list no
  // longer under the mouse.
  Pointer(InputEventType::PointerMove, {800, 800});
  app.InjectEvent(wheel);
  Frame();
  EXPECT_EQ(log, (Journal{"List:exit"}));
}

TEST_F(EventTest, PointerOnATouchThatTheHandlerDestroysIsSafe) {
  // Removes its own object in the middle of event delivery, while the event system is still
  // handling the press.
  struct Destroyer : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { Object::Destroy(&GetObject()); }
  };
  Object* box = Box("Box", {0, 0, 300, 300});
  box->AddComponent<Destroyer>();
  Ref<Object> ref(box);
  Pointer(InputEventType::PointerDown, {10, 10}, 0);
  Frame();
  EXPECT_FALSE(ref);
  // Events for pointer 0 keep arriving although the pressed object is gone. They must not reach
  // for it, and the release still has to end the press.
  Pointer(InputEventType::PointerMove, {50, 10}, 0);
  Pointer(InputEventType::PointerUp, {50, 10}, 0);
  Frame();
  EXPECT_FALSE(events->IsPointerPressed());
}

}  // namespace
