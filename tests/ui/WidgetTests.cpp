/*
 * Drives the touch widgets on a live canvas with taps, drags and direct calls, and compares their
 * value, look, position and the events they raise. The fixtures build on WidgetTest, which adds
 * placing helpers to UiFixture, and they run a frame after building so that the widgets have
 * started before a test touches them. Slides are checked by running the manual clock part of the
 * way and then past the end. A rule that recurs is that values set from code stay silent, while
 * taps tell the listeners.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "ui/Build.h"
#include "ui/ImageSwapToggle.h"
#include "ui/MobileDropdown.h"
#include "ui/SelectionCycler.h"
#include "ui/SimpleToggleButton.h"
#include "ui/SlideToggle.h"
#include "ui/SliderWithLabels.h"
#include "ui/SpinnableNumberDisplay.h"

using namespace Quorvane;
using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;

namespace {

class WidgetTest : public ::testing::Test, public UiFixture {
 protected:
  // Anchors the box to the {0, 0} corner of its parent, or of the canvas if none is given. On the
  // canvas, the point passed as center is also the point the tests tap. The Image gives the box
  // something to show, and some tests fetch it again with GetComponent.
  Object* Box(const std::string& name, Vector2 center, Vector2 size, Object* parent = nullptr) {
    Object* o = Build::Placed(parent ? *parent : *canvasObject, name, {0, 0}, size, center);
    o->AddComponent<Image>();
    return o;
  }
  Vector2 Center(Object* o) const { return o->Transform().ScreenCenter(); }
};

// --- SlideToggle ---

class SlideToggleTest : public WidgetTest {
 protected:
  // The toggle is handed only the knob and the fill. The Selectable sits beside it on the track,
  // and the interactable test relies on the toggle passing its state on to it.
  SlideToggleTest() {
    Object* track = Box("Switch", {540, 500}, {240, 120});
    selectable = track->AddComponent<Selectable>();
    Object* fillObject = Build::Stretched(*track, "Fill");
    fill = fillObject->AddComponent<Image>();
    fill->SetFillMethod(FillMethod::Horizontal);
    knob = Build::Placed(*track, "Knob", {0, 0.5f}, {100, 100});
    toggle = track->AddComponent<SlideToggle>(&knob->Transform(), fill);
    toggle->onValueChanged().AddListener([this](bool on) { events.push_back(on); });
    Frame();
  }
  // The knob's place is its anchor, from 0 at the left end to 1 at the right, not a pixel
  // position. That puts it on the same scale as the fill amount, so the two can be compared
  // directly.
  float KnobX() const { return knob->Transform().AnchorMin().X; }
  Selectable* selectable = nullptr;
  Image* fill = nullptr;
  Object* knob = nullptr;
  SlideToggle* toggle = nullptr;
  // Values told to listeners, in order. The name hides the event system pointer that UiFixture
  // calls events.
  std::vector<bool> events;
};

TEST_F(SlideToggleTest, SettingFromCodeMovesTheKnobAtOnceAndRaisesNothing) {
  EXPECT_EQ(KnobX(), 0);
  EXPECT_EQ(fill->FillAmount(), 0);
  toggle->SetIsOn(false);
  EXPECT_EQ(KnobX(), 0);
  toggle->SetIsOn(true);
  EXPECT_EQ(KnobX(), 1);
  EXPECT_EQ(knob->Transform().AnchorMax().X, 1);
  // Only X may move; the knob must keep its height in the track.
  EXPECT_EQ(knob->Transform().AnchorMin().Y, 0.5f);
  EXPECT_EQ(fill->FillAmount(), 1);
  toggle->SetOn(true);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(SlideToggleTest, ATapFlipsTellsAndSlidesOverTheTransitionTime) {
  Tap({540, 500});
  EXPECT_EQ(events, (std::vector<bool>{true}));
  EXPECT_TRUE(toggle->isOn());
  RunFor(0.05);
  // The bounds are wide because the tap has already run a frame and the clock advances in whole
  // frames. The next wait brings the total past 0.1 s, where the knob must stand at exactly 1.
  EXPECT_GT(KnobX(), 0.1f);
  EXPECT_LT(KnobX(), 0.9f) << "half way through a 0.1 s slide";
  EXPECT_EQ(fill->FillAmount(), KnobX()) << "the fill follows the knob";
  RunFor(0.1);
  EXPECT_EQ(KnobX(), 1);
  Tap({540, 500});
  RunFor(0.2);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_EQ(KnobX(), 0);
}

TEST_F(SlideToggleTest, NoTapTakesEffectWhileNotInteractable) {
  toggle->SetInteractable(false);
  EXPECT_FALSE(selectable->Interactable()) << "passed on to the selectable";
  Tap({540, 500});
  // Called directly, so no event system stands in between and the toggle itself has to refuse.
  toggle->OnSubmit();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(toggle->isOn());
  toggle->SetInteractable(true);
  Tap({540, 500});
  // One entry only: the refused tap and submit were dropped, not kept for later.
  EXPECT_EQ(events, (std::vector<bool>{true}));
}

// --- SimpleToggleButton ---

TEST_F(WidgetTest, SimpleToggleButtonSwapsColourAndPictureAndCanActAsARadioButton) {
  SimpleToggleButtonLook look;
  look.OffSprite = "off.svg";
  look.OnSprite = "on.svg";
  Object* o = Box("Radio", {300, 300}, {200, 144});
  auto* image = o->GetComponent<Image>();
  o->AddComponent<Button>();
  auto* radio = o->AddComponent<SimpleToggleButton>(look, nullptr, false, false);
  EXPECT_EQ(image->GetColor(), look.OffColor);
  EXPECT_EQ(image->PicturePath(), "off.svg");
  Frame();
  Tap({300, 300});
  EXPECT_TRUE(radio->IsOn());
  EXPECT_EQ(image->GetColor(), look.OnColor);
  EXPECT_EQ(image->PicturePath(), "on.svg");
  Tap({300, 300});
  EXPECT_TRUE(radio->IsOn()) << "cannot be switched off by a tap";
  radio->SetIsOn(false);
  EXPECT_FALSE(radio->IsOn()) << "code may switch it off";
  EXPECT_EQ(image->GetColor(), look.OffColor);

  radio->SetCanToggleOff(true);
  // Starts from off, so two flips end at off only if the second may switch off. A toggle still
  // bound to one way would end at on.
  radio->Toggle();
  radio->Toggle();
  EXPECT_FALSE(radio->IsOn());
}

// --- ImageSwapToggle ---

TEST_F(WidgetTest, ImageSwapToggleShowsItsStateOnlyWhileActiveAndTellsOnTaps) {
  Object* o = Box("Swap", {300, 300}, {144, 144});
  auto* image = o->GetComponent<Image>();
  auto* swap = o->AddComponent<Snippets::ImageSwapToggle>(image, "on.svg", "off.svg");
  std::vector<bool> told;
  swap->OnValueChanged().AddListener([&](bool on) { told.push_back(on); });
  EXPECT_EQ(image->PicturePath(), "off.svg");
  swap->SetIsOn(true);
  EXPECT_EQ(image->PicturePath(), "on.svg");
  o->SetActive(false);
  // The state changes at once even though the object is inactive; only the picture waits for it to
  // be enabled.
  swap->SetOn(false);
  EXPECT_EQ(image->PicturePath(), "on.svg") << "not touched while inactive";
  o->SetActive(true);
  EXPECT_EQ(image->PicturePath(), "off.svg") << "brought up to date when enabled";
  // Neither the two changes from code nor the refresh on enabling told the listener.
  EXPECT_TRUE(told.empty());
  Frame();
  Tap({300, 300});
  EXPECT_EQ(told, (std::vector<bool>{true}));
  EXPECT_EQ(image->PicturePath(), "on.svg");

  // With a selectable that takes no input, taps do nothing.
  Object* locked = Box("Locked", {700, 300}, {144, 144});
  // The first toggle had no Selectable and took taps. One that is present and not interactable
  // must block them.
  locked->AddComponent<Selectable>()->SetInteractable(false);
  auto* lockedSwap = locked->AddComponent<Snippets::ImageSwapToggle>(locked->GetComponent<Image>(), "on.svg", "off.svg");
  Frame();
  Tap({700, 300});
  EXPECT_FALSE(lockedSwap->IsOn());
  // The listener belongs to the first toggle, so this shows that the tap did not reach that one.
  // The line above shows that the locked toggle kept its state.
  EXPECT_EQ(told.size(), 1u);
}

// --- SelectionCycler ---

class CyclerTest : public WidgetTest {
 protected:
  // Call it once, before anything else in a test, as it fills the pointers the other members use.
  // The panels must exist before the frame at the end, because the cycler picks its first
  // selection then; until that frame the value is -1. The listener is added before the frame too,
  // so an event raised at start would show up in changes.
  void Make(bool circular, int panels = 3) {
    Object* view = Build::Placed(*canvasObject, "View", {0, 0}, {600, 400}, {100, 100});
    Object* content = Build::Stretched(*view, "Content");
    for (int i = 0; i < panels; ++i) Build::Stretched(*content, "Panel" + std::to_string(i));
    prev = Build::MakeButton(*canvasObject, "Prev", "<", ButtonStyle::Quiet, Theme::Default(), {0, 1}, {144, 144},
                             {100, -100});
    next = Build::MakeButton(*canvasObject, "Next", ">", ButtonStyle::Quiet, Theme::Default(), {1, 1}, {144, 144},
                             {-100, -100});
    contentRect = &content->Transform();
    cycler = view->AddComponent<SelectionCycler>(prev, next, contentRect, circular);
    cycler->selectionChanged.AddListener([this](int i) { changes.push_back(i); });
    EXPECT_EQ(cycler->Value(), -1);
    Frame();
  }
  // Measured in view widths: -1 means the content has moved one panel to the left.
  float ContentX() const { return contentRect->AnchorMin().X; }
  SelectionCycler* cycler = nullptr;
  Engine::Button* prev = nullptr;
  Engine::Button* next = nullptr;
  RectTransform* contentRect = nullptr;
  std::vector<int> changes;
};

TEST_F(CyclerTest, PanelsLieSideBySideAndTheFirstShowsAtStart) {
  Make(false);
  for (int i = 0; i < 3; ++i) {
    RectTransform& panel = contentRect->GetObject().Child(i)->Transform();
    // Anchors count in widths of the content, so panel 2 spans 2 to 3. With a view 600 wide
    // starting at 100, its left edge lies at 100 + 1200 = 1300.
    EXPECT_EQ(panel.AnchorMin(), (Vector2{static_cast<float>(i), 0}));
    EXPECT_EQ(panel.AnchorMax(), (Vector2{static_cast<float>(i + 1), 1}));
    EXPECT_NEAR(panel.ScreenRect().X, 100 + 600 * i, 0.5f);
  }
  EXPECT_EQ(cycler->Value(), 0);
  EXPECT_FALSE(prev->Interactable());
  EXPECT_TRUE(next->Interactable());
}

TEST_F(CyclerTest, WithoutWrappingNextStopsAtTheLastPanelSilently) {
  Make(false);
  cycler->OnNextButton();
  RunFor(0.15);
  // After 0.15 s of 0.33 s the content must be somewhere between the two panels. The test fixes no
  // exact place, which leaves the easing free.
  EXPECT_GT(ContentX(), -1.0f);
  EXPECT_LT(ContentX(), 0.0f) << "slides over 0.33 s";
  RunFor(0.3);
  EXPECT_FLOAT_EQ(ContentX(), -1);
  cycler->OnNextButton();
  RunFor(0.4);
  // The selection made at start is missing from the list, as it was not told.
  EXPECT_EQ(changes, (std::vector<int>{1, 2}));
  EXPECT_FALSE(next->Interactable());
  EXPECT_TRUE(prev->Interactable());
  // The button is disabled by now, but this call goes past it, so the cycler has to stop at the
  // end by itself.
  cycler->OnNextButton();
  RunFor(0.4);
  EXPECT_EQ(changes.size(), 2u) << "nothing at the end";
  EXPECT_EQ(cycler->Value(), 2);
  EXPECT_FLOAT_EQ(ContentX(), -2);
  EXPECT_NEAR(contentRect->GetObject().Child(2)->Transform().ScreenRect().X, 100, 0.5f) << "the last panel fills the view";

  cycler->ShowSelection(3, false);
  EXPECT_EQ(cycler->Value(), 2) << "past the last child: unchanged";
  cycler->SetValue(0);
  EXPECT_FLOAT_EQ(ContentX(), 0) << "set without animation";
  EXPECT_EQ(changes.size(), 2u) << "setting the value tells nobody";
  // The value is 0 here, so this checks the first panel the way the last one was checked above.
  cycler->OnPreviousButton();
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CyclerTest, CircularWrapsBothWaysAndKeepsBothButtonsOn) {
  Make(true);
  cycler->OnPreviousButton();
  // No time has passed since the call: the value changes and listeners hear of it at once, while
  // the content may still be sliding.
  EXPECT_EQ(cycler->Value(), 2);
  EXPECT_TRUE(next->Interactable());
  cycler->OnNextButton();
  EXPECT_EQ(cycler->Value(), 0);
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
  EXPECT_TRUE(prev->Interactable());
}

// Wrapping is switched on because it is the harder case: with a count of zero there is no index to
// wrap to. The value must stay at -1 through the frame in Make and all three calls.
TEST_F(CyclerTest, NoPanelsNoSelection) {
  Make(true, 0);
  cycler->OnNextButton();
  cycler->OnPreviousButton();
  cycler->ShowSelection(0, true);
  EXPECT_EQ(cycler->Value(), -1);
  EXPECT_TRUE(changes.empty());
}

// --- SliderWithLabels ---

TEST_F(WidgetTest, SliderLabelsPrintWholeNumbersAsIntegersAndOthersShortest) {
  Object* o = Box("Slider", {540, 800}, {600, 100});
  auto* slider = o->AddComponent<Slider>();
  auto label = [&](const char* name) { return Build::Label(*o, name, "", TextRole::Caption, Theme::Default()); };
  Text* title = label("Label");
  Text* current = label("Current");
  Text* min = label("Min");
  Text* max = label("Max");
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3);
  // Range and value are set beforehand, so the labels must pick up what the slider already holds
  // and not wait for a change.
  o->AddComponent<SliderWithLabels>(slider, title, current, min, max);
  Frame();
  EXPECT_EQ(min->Value(), "0");
  EXPECT_EQ(max->Value(), "10");
  EXPECT_EQ(current->Value(), "3");
  slider->SetValue(7.4f);
  // Whole numbers turn 7.4 into 7, and the label follows without another frame.
  EXPECT_EQ(current->Value(), "7");
  EXPECT_EQ(SliderWithLabels::FormatValue(0.5f, false), "0.5");
  EXPECT_EQ(SliderWithLabels::FormatValue(1.0f, false), "1");
  EXPECT_EQ(SliderWithLabels::FormatValue(2.25f, false), "2.25");
  // Rounds to the nearest whole number; cutting off the fraction would give -3.
  EXPECT_EQ(SliderWithLabels::FormatValue(-3.6f, true), "-4");
}

// --- Number display and spinner ---

class SpinnerTest : public WidgetTest {
 protected:
  SpinnerTest() {
    Object* popups = Build::Stretched(*canvasObject, "Popups");
    display = SpinnableNumberDisplay::Create(*canvasObject, *popups, Theme::Default(), 1, 6, 6, true, {0.5f, 0.5f});
    // The layer has to exist before Create takes it, yet must come after the display among the
    // canvas's children, so it is moved last once both are there.
    popups->SetAsLastSibling();
    display->OnValueChanged().AddListener([this] { ++changes; });
    Frame();
  }
  VerticalNumberSpinner* spinner() const { return display->Spinner(); }
  // Tap already runs one frame. The second gives the newly shown wheel a frame of its own before a
  // test measures it.
  void Open() {
    Tap(Center(&display->GetObject()));
    Frame();
  }
  SpinnableNumberDisplay* display = nullptr;
  int changes = 0;
};

TEST_F(SpinnerTest, OrMoreShowsAPlusOnTheMaximumAndTheWheelListsFromTheTop) {
  EXPECT_EQ(display->NumberField()->Value(), "6+");
  display->SetValue(5);
  EXPECT_EQ(display->NumberField()->Value(), "5");
  display->SetValue(6);
  EXPECT_FALSE(spinner()->GetObject().ActiveSelf());
  // Installed after the value is set and before the wheel opens, so the messages below come from
  // opening it.
  CaptureLogSink log;
  Open();
  ASSERT_TRUE(spinner()->GetObject().ActiveSelf());
  EXPECT_TRUE(display->Blocker()->GetObject().ActiveSelf());
  // Entries run from the maximum down, so an entry's index is max − value: 6 is at 0 and 1 is at
  // 5.
  EXPECT_EQ(spinner()->EntryTexts(), (std::vector<std::string>{"6+", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(spinner()->ActiveEntries(), 6);
  EXPECT_EQ(spinner()->List()->StartingIndex(), 0) << "max − value";
  EXPECT_FLOAT_EQ(spinner()->ItemHeight(), 144);
  EXPECT_TRUE(log.Contains("Updating entry 0"));
  EXPECT_TRUE(log.Contains("Updating entry 5"));
  EXPECT_NEAR(spinner()->Transform().ScreenCenter().Y, Center(&display->GetObject()).Y, 0.5f) << "opens in place";
}

TEST_F(SpinnerTest, ATapPicksTheEntryUnderTheFingerAndClampsPastTheEnds) {
  display->SetValue(3);
  struct Case {
    float dy;  // screen pixels from the wheel's centre, down positive
    int expected;
  };
  // Rows are 144 high and values fall downwards, so the pick is 3 − round(dy / 144), held to 1 to
  // 6. For -60 that is 3 − round(-0.42) = 3, for -80 it is 3 − round(-0.56) = 4, and for 2000 it
  // is 3 − 14 = -11, which becomes 1.
  const Case cases[] = {{0, 3}, {-144, 4}, {144, 2}, {-60, 3}, {-80, 4}, {-2000, 6}, {2000, 1}, {260, 1}};
  for (const Case& c : cases) {
    display->SetValue(3);
    Open();
    ASSERT_TRUE(spinner()->GetObject().ActiveSelf());
    const Vector2 centre = spinner()->Transform().ScreenCenter();
    PointerEventData data;
    data.Position = centre + Vector2{0, c.dy};
    // Handed straight to the wheel, because the far cases lie off the screen and no real tap could
    // bring them.
    spinner()->OnPointerClick(data);
    EXPECT_EQ(display->Value(), c.expected) << c.dy;
    EXPECT_FALSE(spinner()->GetObject().ActiveSelf()) << "the tap closes the wheel";
    EXPECT_FALSE(display->Blocker()->GetObject().ActiveSelf());
  }
  // One for each of the eight cases. Picking 3 again counts as well, while the resets to 3 from
  // code do not.
  EXPECT_EQ(changes, 8);
}

TEST_F(SpinnerTest, ATapOutsideTakesTheWheelsValueAndChangingTheRangeRebuildsIt) {
  display->SetValue(2);
  Open();
  spinner()->OnSelectValue(1);  // the list came to rest on the second entry
  EXPECT_EQ(spinner()->Value(), 5);
  // The display still holds 2 up to this tap on the blocker, which passes on the wheel's 5 and
  // closes it.
  Tap({40, 40});
  EXPECT_EQ(display->Value(), 5);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(spinner()->GetObject().ActiveSelf());

  Open();
  spinner()->SetOrMore(false);
  spinner()->SetMin(3);
  EXPECT_EQ(spinner()->EntryTexts(), (std::vector<std::string>{"6", "5", "4", "3"}));
  spinner()->SetMax(8);
  EXPECT_EQ(spinner()->EntryTexts(), (std::vector<std::string>{"8", "7", "6", "5", "4", "3"}));
  // Index 3 is 8 − 5: a new maximum shifts the index so that the value stays the same.
  EXPECT_EQ(spinner()->List()->StartingIndex(), 3) << "still centred on 5";
  spinner()->SetValue(8);
  EXPECT_EQ(spinner()->List()->StartingIndex(), 0);
}

// --- MobileDropdown ---

TEST_F(WidgetTest, MobileDropdownHandsItsTemplateToTheDropdown) {
  Object* o = Box("Choice", {540, 900}, {600, 144});
  auto* dropdown = o->AddComponent<Dropdown>();
  Object* list = Build::Stretched(*canvasObject, "Touch List");
  list->SetActive(false);
  Text* itemText = Build::Label(*list, "Item Text", "", TextRole::Body, Theme::Default());
  auto* itemImage = Build::Stretched(*list, "Item Image")->AddComponent<Image>();
  o->AddComponent<MobileDropdown>(list, itemText, itemImage);
  // No frame has run, so the hand-over must be complete when AddComponent returns.
  EXPECT_EQ(dropdown->Template(), list);
  EXPECT_EQ(dropdown->ItemText(), itemText);
  EXPECT_EQ(dropdown->ItemImage(), itemImage);
}

}  // namespace

namespace {

TEST_F(SpinnerTest, DraggingTheWheelSettlesOnAnEntryAndTheTapOutsideKeepsIt) {
  display->SetValue(4);
  Open();
  const Vector2 centre = spinner()->Transform().ScreenCenter();
  // Pull the wheel up by two entries: the smaller numbers come to the middle.
  Pointer(InputEventType::PointerDown, centre);
  // Ten steps of 28.8 make 288 pixels, two rows of 144. A frame after each step lets the list
  // follow the finger instead of seeing one jump.
  for (int i = 1; i <= 10; ++i) {
    Pointer(InputEventType::PointerMove, centre + Vector2{0, -28.8f * static_cast<float>(i)});
    Frame();
  }
  // The finger rests for five frames before it lifts, so that the distance pulled decides where
  // the wheel settles and not the speed of the drag.
  Frame();
  Frame();
  Frame();
  Frame();
  Frame();
  Pointer(InputEventType::PointerUp, centre + Vector2{0, -288});
  RunFor(0.6);
  // The wheel opened on 4, at index 6 − 4 = 2. Two rows further is index 4, which holds 6 − 4 = 2.
  EXPECT_EQ(spinner()->List()->CurrentPage(), 4);
  EXPECT_EQ(spinner()->Value(), 2);
  EXPECT_TRUE(spinner()->GetObject().ActiveSelf()) << "a drag is no tap: the wheel stays open";
  Tap({40, 40});
  EXPECT_EQ(display->Value(), 2);
}

}  // namespace
