/*
 * Exercises a drop-down from outside, by taps, a key press and direct calls, and checks its value,
 * caption, open list and events. Tests start with Make, which builds the drop-down and stores the
 * pointers that TapDropdown and the assertions read, so nothing else may run before it. Listeners
 * write to one journal, so a single comparison checks which events came and in what order. Input
 * takes effect over a frame, which Tap runs itself.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

class DropdownTest : public ::testing::Test, public LayoutFixture {
 protected:
  // The caption text is set before the options are added, so the first option shows in it at once.
  // The listeners come last, so the journal holds nothing from this set-up.
  Dropdown* Make(Rect at, std::vector<std::string> options) {
    Object* o = Box("Dropdown", at);
    dropdown = o->AddComponent<Dropdown>();
    Object* caption = Object::Create("Caption", o);
    caption->Transform().Stretch(24, 0, 24, 0);
    captionText = caption->AddComponent<Text>();
    dropdown->SetCaptionText(captionText);
    dropdown->AddOptions(options);
    dropdown->OnShown.AddListener([this] { journal.push_back("shown"); });
    dropdown->OnHidden.AddListener([this] { journal.push_back("hidden"); });
    dropdown->OnValueChanged.AddListener([this](int v) { journal.push_back("value " + std::to_string(v)); });
    return dropdown;
  }
  // Press and release land on the same point, then one frame runs, so the caller can check the
  // result straight away.
  void Tap(Vector2 at) {
    Pointer(InputEventType::PointerDown, at);
    Pointer(InputEventType::PointerUp, at);
    Frame();
  }
  void TapDropdown() { Tap(dropdown->Transform().ScreenCenter()); }

  Dropdown* dropdown = nullptr;
  Text* captionText = nullptr;
  // Events in the order they were raised, with the new value written into the entry, as in "value
  // 2".
  std::vector<std::string> journal;
};

TEST_F(DropdownTest, TapOpensAListOverEverythingAndChoosingClosesIt) {
  Make({100, 300, 600, 144}, {"Standard", "Classic", "Advanced"});
  Box("CoversTheList", {0, 400, 1080, 1500});  // drawn after the drop-down in its own canvas
  EXPECT_EQ(captionText->Value(), "Standard");
  TapDropdown();
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
  const auto items = dropdown->Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1]->GetComponentInChildren<Text>()->Value(), "Classic");
  const Rect list = dropdown->List()->Transform().ScreenRect();
  // The drop-down's lower edge is at 300 + 144 = 444.
  EXPECT_GE(list.Y, 444) << "opens below the drop-down";
  EXPECT_GE(items[0]->Transform().Size().Y, 144) << "touch-sized items";
  // The covering box starts at y 400 and was created later, so it would take this hit if the list
  // were drawn in the drop-down's own place in the canvas.
  EXPECT_EQ(EventSystem::Raycast(items[2]->Transform().ScreenCenter()), items[2])
      << "the list is on top of everything";

  Tap(items[2]->Transform().ScreenCenter());
  EXPECT_FALSE(dropdown->IsExpanded());
  // The value event comes before the hidden one.
  EXPECT_EQ(journal, (std::vector<std::string>{"shown", "value 2", "hidden"}));
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(captionText->Value(), "Advanced");
  Frame();
  EXPECT_EQ(Canvas::All().size(), 1u) << "the list's canvas is gone";
}

TEST_F(DropdownTest, TapOutsideClosesWithoutChoosingAndChoosingTheSameRaisesNothing) {
  Make({100, 300, 600, 144}, {"A", "B", "C"});
  TapDropdown();
  ASSERT_TRUE(dropdown->IsExpanded());
  // The drop-down spans x from 100 to 700, so a tap at 1000 misses it.
  Tap({1000, 1850});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"shown", "hidden"}));

  // Cleared so that the second opening is judged by its own events.
  journal.clear();
  TapDropdown();
  Tap(dropdown->Items()[0]->Transform().ScreenCenter());
  EXPECT_EQ(journal, (std::vector<std::string>{"shown", "hidden"})) << "the option already chosen";
}

TEST_F(DropdownTest, ValueIsClampedAndOnlyChangesRaiseTheEvent) {
  Make({100, 300, 600, 144}, {"A", "B", "C"});
  // The first call raises "value 1", the repeat raises nothing, and 9 is clamped to the last index
  // and raises "value 2".
  dropdown->SetValue(1);
  dropdown->SetValue(1);
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->Value(), 2);
  // Changes the value and the caption but adds nothing to the journal.
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"value 1", "value 2"}));
  EXPECT_EQ(captionText->Value(), "A");

  dropdown->ClearOptions();
  EXPECT_EQ(captionText->Value(), "");
  dropdown->AddOptions(std::vector<DropdownOption>{{"Red", ""}, {"Blue", ""}});
  EXPECT_EQ(captionText->Value(), "Red");
  // Writes to the caption behind the drop-down's back; RefreshShownValue must restore it from the
  // current option.
  captionText->SetText("stale");
  dropdown->RefreshShownValue();
  EXPECT_EQ(captionText->Value(), "Red");
}

TEST_F(DropdownTest, LongListScrollsWithTheChosenOptionInView) {
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) names.push_back("Option " + std::to_string(i));
  Make({100, 300, 600, 144}, names);
  dropdown->SetValueWithoutNotify(15);
  TapDropdown();
  ASSERT_TRUE(dropdown->IsExpanded());
  const Rect list = dropdown->List()->Transform().ScreenRect();
  // The height stops at five and a half items, 144 × 5.5 = 792. Twenty rows of 144 would need
  // 2880, so the content is taller than its view.
  EXPECT_NEAR(list.H, 144 * 5.5f, 0.5f);
  auto* scroll = dropdown->List()->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->ContentBounds().H, scroll->ViewBounds().H);
  // Row 15 would start 15 × 144 = 2160 down the content, far past the 792 in view, so it is inside
  // the list only if opening scrolled to it.
  const Rect chosen = dropdown->Items()[15]->Transform().ScreenRect();
  EXPECT_GE(chosen.Y, list.Y - 0.5f);
  EXPECT_LE(chosen.Y + chosen.H, list.Y + list.H + 0.5f);
  EXPECT_TRUE(dropdown->Select(3));
  EXPECT_EQ(dropdown->Value(), 3);
  EXPECT_FALSE(dropdown->Select(4)) << "closed by the first choice";
}

TEST_F(DropdownTest, PicturesShowOnlyForOptionsThatHaveOne) {
  // Starts with no options, so that the caption image is in place before the first option is
  // shown.
  Make({100, 300, 600, 144}, {});
  Object* icon = Object::Create("Icon", &dropdown->GetObject());
  auto* captionImage = icon->AddComponent<Image>();
  dropdown->SetCaptionImage(captionImage);
  dropdown->AddOptions(std::vector<DropdownOption>{{"Plain", ""}, {"With picture", "pictures/badge.svg"}});
  EXPECT_FALSE(icon->ActiveSelf()) << "the first option has no picture";
  dropdown->SetValue(1);
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_EQ(captionImage->PicturePath(), "pictures/badge.svg");

  TapDropdown();
  const auto items = dropdown->Items();
  ASSERT_EQ(items.size(), 2u);
  // Finds an item's picture, passing over the Image on the item itself. Inactive children are
  // searched too, because an option without a picture keeps a hidden one.
  auto pictureOf = [](Object* item) {
    for (Image* image : item->GetComponentsInChildren<Image>(true)) {
      if (&image->GetObject() != item) return image;
    }
    return static_cast<Image*>(nullptr);
  };
  ASSERT_NE(pictureOf(items[0]), nullptr);
  EXPECT_FALSE(pictureOf(items[0])->GetObject().ActiveSelf());
  EXPECT_TRUE(pictureOf(items[1])->GetObject().ActiveSelf());
  EXPECT_EQ(pictureOf(items[1])->PicturePath(), "pictures/badge.svg");
}

TEST_F(DropdownTest, OpensAboveWhenThereIsNoRoomBelow) {
  // The lower edge is at 1700 + 144 = 1844, which leaves 76 of the 1920 high screen, less than one
  // item.
  Make({100, 1700, 600, 144}, {"A", "B", "C"});
  TapDropdown();
  ASSERT_TRUE(dropdown->IsExpanded());
  const Rect list = dropdown->List()->Transform().ScreenRect();
  EXPECT_LE(list.Y + list.H, 1700);
}

TEST_F(DropdownTest, ReturnOnTheFocusedDropdownOpensIt) {
  Make({100, 300, 600, 144}, {"A", "B"});
  // The key is meant for the selected object, so the selection must be made first.
  events->SetSelected(&dropdown->GetObject());
  Key(Quorvane::Engine::Key::Return, true);
  Frame();
  EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, TurningTheScreenClosesTheList) {
  Make({100, 300, 600, 144}, {"A", "B"});
  TapDropdown();
  ASSERT_TRUE(dropdown->IsExpanded());
  // A frame with no change leaves the list open, so the later close comes from the new screen
  // size.
  Frame();
  EXPECT_TRUE(dropdown->IsExpanded());
  app.SetScreenSize({1920, 1080});
  Frame();
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(journal, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(DropdownTest, NotInteractableDoesNotOpen) {
  Make({100, 300, 600, 144}, {"A", "B"});
  dropdown->SetInteractable(false);
  TapDropdown();
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(journal.empty());
}

TEST_F(DropdownTest, UsesAGivenTemplateAndItsItemText) {
  Make({100, 300, 600, 144}, {"One", "Two"});
  Object* templ = Object::Create("MyTemplate", &dropdown->GetObject());
  templ->Transform().SetSizeDelta({800, 400});
  templ->AddComponent<Image>();
  templ->AddComponent<RectMask>();
  auto* scroll = templ->AddComponent<ScrollRect>();
  Object* content = Node("Rows", {800, 0}, templ);
  // The content's first row is the pattern for the items, and the text inside it is named
  // separately through SetItemText.
  scroll->SetContent(&content->Transform());
  Object* row = Node("Row", {800, 160}, content);
  row->AddComponent<Image>();
  Object* label = Object::Create("Name", row);
  auto* text = label->AddComponent<Text>("template text");
  dropdown->SetTemplate(templ);
  dropdown->SetItemText(text);
  EXPECT_FALSE(templ->ActiveSelf()) << "a template stays hidden";

  TapDropdown();
  ASSERT_TRUE(dropdown->IsExpanded());
  const auto items = dropdown->Items();
  ASSERT_EQ(items.size(), 2u);
  // Items keep the names of the template's children, so the label can be found by "Name".
  EXPECT_EQ(items[1]->Find("Name")->GetComponent<Text>()->Value(), "Two");
  EXPECT_EQ(text->Value(), "template text") << "the template itself is untouched";
  // The template's 800 wins over the drop-down's own width of 600.
  EXPECT_NEAR(dropdown->List()->Transform().Size().X, 800, 0.5f) << "as wide as the template";
  Tap(items[1]->Transform().ScreenCenter());
  EXPECT_EQ(dropdown->Value(), 1);
}

}  // namespace
