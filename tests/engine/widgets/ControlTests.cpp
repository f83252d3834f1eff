/*
 * Drives toggles, buttons, sliders and input fields through the same events a user would cause,
 * then checks their state, their graphics and the notifications their listeners heard. ControlTest
 * and SliderTest inject events straight into the application, while InputFieldTest sends them
 * through a headless backend so that the platform's text input can be observed too. In both, an
 * event takes effect once a frame has run, which the Tap(), Press() and Type() helpers take care
 * of. Listeners append to vectors, so both the number and the order of notifications are checked,
 * including the silence of the setters without notify.
 */
#include <gtest/gtest.h>

#include "engine/base/Paths.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Submit.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

class ControlTest : public ::testing::Test, public UiFixture {
 protected:
  // Press and release fall into separate frames, so the control goes through a pressed state as it
  // would under a finger.
  void Tap(Vector2 at, int id = 0) {
    Pointer(InputEventType::PointerDown, at, id);
    Frame();
    Pointer(InputEventType::PointerUp, at, id);
    Frame();
  }
  // The frame runs while the key is down. The release is injected after it and gets no frame of
  // its own here. Key is qualified because UiFixture has a method of that name.
  void Press(Quorvane::Engine::Key key) {
    UiFixture::Key(key, true);
    Frame();
    UiFixture::Key(key, false);
  }
  Toggle* MakeToggle(const std::string& name, Rect r, ToggleGroup* group = nullptr) {
    Object* o = Box(name, r);
    auto* toggle = o->AddComponent<Toggle>();
    Object* check = Box(name + "Check", {10, 10, 20, 20}, o);
    // The check mark lies on top of the toggle, so it must let pointer hits through to the toggle
    // below.
    check->GetComponent<Image>()->SetRaycastTarget(false);
    toggle->SetOnGraphic(check->GetComponent<Image>());
    if (group) toggle->SetGroup(group);
    return toggle;
  }
};

TEST_F(ControlTest, ToggleFlipsOnTapAndSubmitShowsItsGraphicAndSilentSetterStaysQuiet) {
  Toggle* toggle = MakeToggle("Sound", {100, 100, 200, 150});
  std::vector<bool> heard;
  toggle->OnValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Graphic* check = toggle->OnGraphic();
  // No frame has run yet, so this also shows that assigning the graphic brings it in line with the
  // toggle's state at once.
  EXPECT_FALSE(check->Enabled());
  Tap({150, 150});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->Enabled());
  // The tap focused it: Return flips it back.
  Press(Quorvane::Engine::Key::Return);
  EXPECT_FALSE(toggle->IsOn());
  Press(Quorvane::Engine::Key::KeypadEnter);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
  // Silent means that no listener is called. The graphic must still follow, or the picture would
  // contradict the state.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->Enabled());
  toggle->SetIsOn(false);  // no change, nothing said
  EXPECT_EQ(heard.size(), 3u);
  // The toggle is off at this point, so a tap that got through would show as on.
  toggle->SetInteractable(false);
  Tap({150, 150});
  EXPECT_FALSE(toggle->IsOn()) << "a disabled toggle ignores taps";
}

TEST_F(ControlTest, SubmitPressesAFocusedButtonAndNothingWithoutFocus) {
  Object* o = Box("Ok", {0, 0, 300, 150});
  auto* button = o->AddComponent<Button>();
  SubmitInput::EnsureInstalled();
  int clicks = 0;
  button->OnClick.AddListener([&] { ++clicks; });
  // Nothing has been tapped yet, so no control has the focus and the key has no target.
  Press(Quorvane::Engine::Key::Return);
  EXPECT_EQ(clicks, 0);
  // The tap clicks the button and also focuses it, which is why the Return after it counts as a
  // second click.
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);
  Press(Quorvane::Engine::Key::Return);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlTest, GroupKeepsOneOnAndHonoursAllowSwitchOff) {
  // The group sits on an object beside the toggles. Membership comes from SetGroup(), not from the
  // hierarchy.
  auto* group = Object::Create("Modes", canvasObject)->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", {0, 0, 200, 150}, group);
  Toggle* b = MakeToggle("B", {0, 200, 200, 150}, group);
  Toggle* c = MakeToggle("C", {0, 400, 200, 150}, group);
  std::vector<std::string> heard;
  for (Toggle* t : {a, b, c}) {
    // t is captured by value because the loop variable changes. heard is shared by reference.
    t->OnValueChanged.AddListener([&heard, t](bool on) { heard.push_back(t->Name() + (on ? "+" : "-")); });
  }
  EXPECT_EQ(group->ActiveToggle(), nullptr);
  Tap({50, 50});
  EXPECT_EQ(group->ActiveToggle(), a);
  Tap({50, 250});
  EXPECT_EQ(group->ActiveToggle(), b);
  EXPECT_FALSE(a->IsOn());
  // The toggle that loses its place reports first: "A-" comes before "B+", so a listener does not
  // hear of two toggles on at once.
  EXPECT_EQ(heard, (std::vector<std::string>{"A+", "A-", "B+"}));
  // Without switch-off, tapping the active one keeps it on.
  Tap({50, 250});
  EXPECT_TRUE(b->IsOn());
  group->SetAllowSwitchOff(true);
  Tap({50, 250});
  EXPECT_FALSE(b->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  // Code turning one on still turns the others off; silently when asked.
  a->SetIsOn(true);
  // Drops the "A+" just caused, so that the check below covers the silent change alone.
  heard.clear();
  // The silence extends to the other members: A is switched off by the group without a
  // notification of its own.
  c->SetIsOnWithoutNotify(true);
  EXPECT_EQ(group->ActiveToggle(), c);
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(heard.empty());
  // Destroying a toggle takes it out of its group. C was the active one, and the group does not
  // pick a successor.
  Object::DestroyImmediate(&c->GetObject());
  EXPECT_EQ(group->Toggles().size(), 2u);
  EXPECT_EQ(group->ActiveToggle(), nullptr);
}

// The slider spans x 100 to 900 and y 500 to 644 with a range of 0 to 10, so 80 pixels along it
// are worth 1.
class SliderTest : public ControlTest {
 protected:
  void SetUp() override {
    Object* o = Box("Volume", {100, 500, 800, 144});
    slider = o->AddComponent<Slider>();
    Object* fill = Object::Create("Fill", o);
    // The fill starts out covering the slider. From then on the slider moves its anchors to show
    // the value.
    fill->Transform().Stretch();
    // Fill and handle let pointer hits through, so a press lands on the slider wherever they
    // happen to be.
    fill->AddComponent<Image>()->SetRaycastTarget(false);
    Object* handle = Object::Create("Handle", o);
    handle->Transform().SetAnchors({0, 0}, {0, 1});
    handle->Transform().SetSizeDelta({60, 0});
    handle->AddComponent<Image>()->SetRaycastTarget(false);
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetRange(0, 10);
    // Added after SetRange(), so heard holds nothing from the setup.
    slider->OnValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, TapJumpsAndDragFollowsWithFillAndHandle) {
  Tap({100 + 800 * 0.25f, 560});
  // x = 300 is a quarter of the way along, so 2.5 of 10. Fill and handle are placed by anchors, as
  // fractions of the slider's width.
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().X, 0.25f);
  EXPECT_FLOAT_EQ(slider->HandleRect()->AnchorMin().X, 0.25f);
  // The press alone already sets a value: (500 - 100) / 800 = 0.5, so 5. The move to 700 gives
  // 0.75, so 7.5.
  Pointer(InputEventType::PointerDown, {500, 560}, 0);
  Frame();
  Pointer(InputEventType::PointerMove, {700, 600}, 0);
  Frame();
  Pointer(InputEventType::PointerMove, {2000, 600}, 0);  // past the end: clamped
  Frame();
  Pointer(InputEventType::PointerUp, {2000, 600}, 0);
  Frame();
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  // The release repeats the last position, so it changes nothing and adds no entry.
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 5, 7.5f, 10}));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(SliderTest, WholeNumbersRoundAndSilentSetterAndDirections) {
  slider->SetWholeNumbers(true);
  Tap({100 + 800 * 0.33f, 560});
  // 3.3 is rounded to the nearest whole number. The setters below round the same way, and 42 is
  // held at the upper end of the range.
  EXPECT_FLOAT_EQ(slider->Value(), 3);
  slider->SetValue(6.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 7);
  slider->SetValue(42);
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  slider->SetValueWithoutNotify(1.2f);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(heard, (std::vector<float>{3, 7, 10}));
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().X, 0.1f) << "silent changes still move the fill";
  // Rounding has to be off for the next checks, or 7.5 could not come out.
  slider->SetWholeNumbers(false);
  slider->SetDirection(SliderDirection::RightToLeft);
  // A quarter from the left is three quarters of the way for a slider that runs from the right, so
  // 7.5.
  EXPECT_FLOAT_EQ(slider->ValueAtScreenPoint({100 + 800 * 0.25f, 560}), 7.5f);
  slider->SetDirection(SliderDirection::BottomToTop);
  // Screen y grows downwards, so a quarter below the top edge is three quarters up from the
  // bottom.
  EXPECT_FLOAT_EQ(slider->ValueAtScreenPoint({500, 500 + 144 * 0.25f}), 7.5f);
  slider->SetDirection(SliderDirection::TopToBottom);
  EXPECT_FLOAT_EQ(slider->ValueAtScreenPoint({500, 500 + 144 * 0.25f}), 2.5f);
}

// Input fields with a backend, so focus can start the platform's text input.
class InputFieldTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the backend exists before the application
  // receives its address.
  InputFieldTest() : app(&backend) {
    Paths::SetStreamingAssetsFolder(QV_STREAMING_ASSETS_DIR);
    canvasObject = Object::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    events = Object::Create("EventSystem")->AddComponent<EventSystem>();
    Object* o = Object::Create("Code", canvasObject);
    // Anchors and pivot at the top-left put the field at x 100 to 700 and y 100 to 244. The taps
    // at (200, 150) land inside it.
    o->Transform().SetAnchors({0, 0}, {0, 0});
    o->Transform().SetPivot({0, 0});
    o->Transform().SetSizeDelta({600, 144});
    o->Transform().SetAnchoredPosition({100, 100});
    o->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    Object* label = Object::Create("Label", o);
    label->Transform().Stretch(20, 0, 20, 0);
    text = label->AddComponent<Text>();
    Object* caret = Object::Create("Caret", o);
    caret->Transform().SetSizeDelta({4, 60});
    caret->AddComponent<Image>()->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetCaret(caret->GetComponent<Image>());
    field->OnValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit.AddListener([this](const InputEndEdit& e) { ends.push_back(e); });
    // One frame before the test starts lets the new components settle, so the first tap meets a
    // field that is ready.
    app.RunFrame();
  }
  void Tap(Vec2 at) {
    backend.InjectPointer(InputEventType::PointerDown, 0, at);
    app.RunFrame();
    backend.InjectPointer(InputEventType::PointerUp, 0, at);
    app.RunFrame();
  }
  // The string arrives as one text event, so it makes one change notification however long it is.
  void Type(const std::string& s) {
    backend.InjectText(s);
    app.RunFrame();
  }
  // Both key events are waiting when the frame runs, so a short press within one frame must still
  // be noticed.
  void Press(Key key) {
    backend.InjectKey(key, true);
    backend.InjectKey(key, false);
    app.RunFrame();
  }
  // Before the application: a field still focused at teardown reports its end edit.
  std::vector<std::string> changes;
  std::vector<InputEndEdit> ends;
  // Declared before the application, so it is still there while the application shuts down.
  HeadlessBackend backend;
  Application app;
  Object* canvasObject = nullptr;
  EventSystem* events = nullptr;
  InputField* field = nullptr;
  Text* text = nullptr;
};

TEST_F(InputFieldTest, TapFocusesStartsTextInputAndReturnEndsEditing) {
  EXPECT_FALSE(field->IsFocused());
  Tap({200, 150});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(backend.IsTextInputActive());
  Type("Anna");
  Type("lena");
  EXPECT_EQ(field->Value(), "Annalena");
  EXPECT_EQ(text->Value(), "Annalena");
  Press(Key::Backspace);
  Press(Key::Backspace);
  EXPECT_EQ(field->Value(), "Annale");
  // One entry per typed string and one per Backspace. Focusing the field adds none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Anna", "Annalena", "Annalen", "Annale"}));
  EXPECT_EQ(InputField::Focused(), field);
  Press(Key::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_FALSE(backend.IsTextInputActive());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].Text, "Annale");
  EXPECT_FALSE(ends[0].Cancelled);
  Type("zzz");
  EXPECT_EQ(field->Value(), "Annale") << "typing without focus goes nowhere";
}

TEST_F(InputFieldTest, EscapeCancelsBackToTheOldTextAndTappingElsewhereEnds) {
  // Text set from code is the value that Escape must return to.
  field->SetText("12");
  Tap({200, 150});
  Type("34");
  Press(Key::Escape);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].Cancelled);
  // Focusing stored "12" and typing made it "1234". Cancelling restores the stored text before the
  // end of editing is reported, so the event and the field agree.
  EXPECT_EQ(ends[0].Text, "12");
  EXPECT_EQ(field->Value(), "12");
  Tap({200, 150});
  Type("5");
  // Losing the focus this way accepts the text: "12" plus "5" stays as "125" and is not marked as
  // cancelled.
  Tap({900, 1500});  // off the field
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FALSE(ends[1].Cancelled);
  EXPECT_EQ(ends[1].Text, "125");
}

TEST_F(InputFieldTest, LimitAndIntegerFilterApplyToTypingAndToCode) {
  field->SetCharacterLimit(4);
  field->SetContentType(InputContentType::IntegerNumber);
  Tap({200, 150});
  Type("-1a2.3 45");
  // Filtering comes before the limit. Letter, dot and space go first, which leaves "-12345", and
  // then four characters are kept. Cutting first would have left "-1a2" and given "-12".
  EXPECT_EQ(field->Value(), "-123");
  Press(Key::Backspace);
  // Backspace left "-12". The second minus is refused because it would not lead, and the 9 still
  // fits the limit of four.
  Type("-9");
  EXPECT_EQ(field->Value(), "-129") << "a minus only leads";
  field->SetText("x98765");
  EXPECT_EQ(field->Value(), "9876");
  field->SetContentType(InputContentType::Standard);
  // A lower limit shortens the text the field already holds, here from "9876".
  field->SetCharacterLimit(3);
  EXPECT_EQ(field->Value(), "987");
  // These letters take two bytes each in UTF-8, so the three that remain are six bytes long.
  // Backspace must likewise remove a whole letter, not its last byte.
  field->SetText("äöüß");
  EXPECT_EQ(field->Value(), "äöü") << "the limit counts characters, not bytes";
  Press(Key::Backspace);
  EXPECT_EQ(field->Value(), "äö");
}

TEST_F(InputFieldTest, OwnKeypadFieldKeepsTheSystemKeyboardHiddenAndCaretBlinks) {
  // Set before the tap, because gaining the focus is what would start the system's text input.
  field->SetShowsSystemKeyboard(false);
  field->SetCaretBlinkRate(1.0f);
  Tap({200, 150});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_FALSE(backend.IsTextInputActive());
  EXPECT_TRUE(field->Append("7"));
  Press(Key::Keypad3);  // a hardware keypad still types digits
  EXPECT_EQ(field->Value(), "73");
  EXPECT_TRUE(field->Caret()->Enabled());
  const double t0 = Time::UnscaledTime();
  bool sawHidden = false, sawShown = false;
  // Frames advance the clock, so the loop ends by itself. One and a half seconds at a rate of 1 is
  // long enough to see the caret both shown and hidden.
  while (Time::UnscaledTime() - t0 < 1.5) {
    app.RunFrame();
    (field->Caret()->Enabled() ? sawShown : sawHidden) = true;
  }
  EXPECT_TRUE(sawHidden && sawShown);
  EXPECT_FALSE(app.IsIdle()) << "the loop keeps running for the blink";
  // Ends the editing from code. The caret must then be hidden whichever phase of the blink it was
  // in.
  field->DeactivateInputField();
  app.RunFrame();
  EXPECT_FALSE(field->Caret()->Enabled());
  app.RunFrames(2);
  EXPECT_TRUE(app.IsIdle()) << "and may sleep again once editing ends";
}

}  // namespace

namespace {

// A cloned group must refer to the toggles inside the clone, and a cloned toggle to its own
// graphic. References left on the originals would let the two sets switch each other.
TEST_F(ControlTest, ClonedGroupOwnsItsClonedTogglesAndGraphics) {
  Object* set = Object::Create("Set", canvasObject);
  auto* group = set->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", {0, 0, 200, 150}, group);
  Toggle* b = MakeToggle("B", {0, 200, 200, 150}, group);
  // MakeToggle() puts the toggles on the canvas. They move under the set so that cloning the set
  // copies them as well.
  a->GetObject().SetParent(set, false);
  b->GetObject().SetParent(set, false);
  a->SetIsOn(true);
  Object* copy = Object::Instantiate(*set, canvasObject);
  auto* copyGroup = copy->GetComponent<ToggleGroup>();
  ASSERT_NE(copyGroup, nullptr);
  ASSERT_EQ(copyGroup->Toggles().size(), 2u);
  Toggle* copyA = copy->Find("A")->GetComponent<Toggle>();
  Toggle* copyB = copy->Find("B")->GetComponent<Toggle>();
  EXPECT_TRUE(copyA->IsOn());
  EXPECT_EQ(copyA->OnGraphic(), copy->Find("A/ACheck")->GetComponent<Image>());
  // Turning B on in the copy must switch off the copy's A and leave the original A on, which shows
  // that each group acts on its own members.
  copyB->SetIsOn(true);
  EXPECT_FALSE(copyA->IsOn());
  EXPECT_TRUE(a->IsOn()) << "the original set is untouched";
  // The clones did not register with the original group as well, or it would hold four.
  EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace

namespace {

TEST_F(InputFieldTest, ADragThatStartsOnTheFieldScrollsWithoutFocusingIt) {
  std::vector<std::string> journal;
  // Sits on the canvas object, an ancestor of the field, so it receives the drag that the field
  // does not take for itself.
  canvasObject->AddComponent<Probe>(journal);  // the page under the field takes drags
  backend.InjectPointer(InputEventType::PointerDown, 0, {200, 150});
  app.RunFrame();
  EXPECT_FALSE(field->IsFocused()) << "focus waits for the release";
  // Six moves, from y = 170 to 370, carry the pointer off the field, whose lower edge is at 244.
  // That is far enough to count as a drag.
  for (float y = 170; y <= 400; y += 40) {
    backend.InjectPointer(InputEventType::PointerMove, 0, {200, y});
    app.RunFrame();
  }
  backend.InjectPointer(InputEventType::PointerUp, 0, {200, 400});
  app.RunFrame();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Canvas:drag"), journal.end());
  // Once the gesture has become a drag, its release is not a tap, so neither the focus nor the
  // text input may start.
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(backend.IsTextInputActive());
  Tap({200, 150});
  EXPECT_TRUE(field->IsFocused()) << "a tap on the already selected field still focuses it";
  // Dropping the focus first makes sure that the check below sees the effect of
  // ActivateInputField() and not of the tap.
  field->DeactivateInputField();
  field->ActivateInputField();
  EXPECT_TRUE(field->IsFocused()) << "code can focus it without a tap";
}

}  // namespace
