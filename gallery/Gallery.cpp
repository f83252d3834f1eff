/*
 * Builds a scrolling page of cards with working UI controls and flows them into columns again when
 * the canvas changes size. BuildGalleryScene makes the canvas, viewport and header, then runs a
 * table of builder functions; each fills the card it is given and returns the height that card
 * needs. The heights go to GalleryPage, which decides where the cards sit, so builders work purely
 * in card coordinates. The page also holds the coin, whose drawn texture is renewed together with
 * the layout. Listeners capture pointers and small values by copy, because they run after the
 * builders have returned.
 */
#include "gallery/Gallery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SegmentDisplay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Submit.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "gallery/LayoutSection.h"

namespace Quorvane::Gallery {

using namespace Engine;

namespace {

const Color NightBlue = Color::FromHex(0x14213d);
const Color Ink = Color::FromHex(0x0b132b);
const Color Paper = Color::FromHex(0xf1faee);
const Color Amber = Color::FromHex(0xfca311);
const Color Steel = Color::FromHex(0x457b9d);
const Color AlertRed = Color::FromHex(0xe63946);
const Color Gold = Color::FromHex(0xe9c46a);
const Color Card = Color::FromHex(0x1d2a4a);

// Card contents are placed with literal numbers that assume this width, such as the roll label
// ending at 630 + 330 = 960, so widening the column alone would leave them where they are.
constexpr float ColumnWidth = 1000;
// Serves between columns, between stacked cards and above the first card of a column.
constexpr float Gap = 40;
// Used for the header's own height and for the top inset of the viewport, so that the two meet
// exactly.
constexpr float HeaderHeight = 260;
// The column width less 40 units on either side.
constexpr float Inner = 920;  // content width inside a card

// Top-left placement inside the parent, in canvas units.
void PlaceTopLeft(Object* o, Rect r) {
  // With both anchors on the parent's top-left corner the size delta is the plain size, and with
  // the pivot there too the anchored position is the offset of the object's own top-left corner.
  // Calling it again on a placed object simply replaces the old placement, which Arrange relies
  // on.
  RectTransform& t = o->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta({r.W, r.H});
  t.SetAnchoredPosition({r.X, r.Y});
}

Text* MakeText(Object* parent, const std::string& name, const std::string& value, int size, bool bold, Color color,
               Rect r, TextAlignment alignment = TextAlignment::MiddleLeft) {
  Object* o = Object::Create(name, parent);
  PlaceTopLeft(o, r);
  auto* text = o->AddComponent<Text>(value);
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(color);
  text->SetAlignment(alignment);
  return text;
}

Image* MakeImage(Object* parent, const std::string& name, Rect r, Color color, float radius = 0) {
  Object* o = Object::Create(name, parent);
  PlaceTopLeft(o, r);
  auto* image = o->AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  return image;
}

Button* MakeButton(Object* parent, const std::string& name, const std::string& label, Rect r, Color fill,
                   Color textColor) {
  // A radius of half the height makes a pill. Callers that want squarer keys set a smaller radius
  // on the button's Image afterwards.
  Image* background = MakeImage(parent, name, r, fill, r.H * 0.5f);
  auto* button = background->GetObject().AddComponent<Button>();
  button->SetTargetGraphic(background);
  MakeText(&background->GetObject(), "Label", label, 44, true, textColor, {0, 0, r.W, r.H}, TextAlignment::MiddleCenter);
  return button;
}

// A card with a heading; widgets go below y = 130.
Object* MakeCard(Object* parent, const std::string& name, const std::string& heading, float height) {
  Object* card = Object::Create(name, parent);
  // Position and height are both provisional: BuildGalleryScene sets the height once the contents
  // are built, and GalleryPage moves the card into its column.
  PlaceTopLeft(card, {0, 0, ColumnWidth, height});
  auto* panel = card->AddComponent<Panel>();
  panel->SetColor(Card);
  panel->SetShadow({0, 0, 0, 0.5f}, 36, {0, 14});
  MakeText(card, "Heading", heading, 56, true, Paper, {40, 30, Inner, 80});
  return card;
}

// A gold coin with a darker rim, drawn as a picture so that it narrows into an ellipse when it
// spins (a rounded rectangle keeps round corners and would become a pill).
std::shared_ptr<Texture> CoinPicture() {
  // Returns null when there is no running application or it has no backend. Both callers then
  // leave the coin's present look alone.
  Application* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : nullptr;
  if (!backend) return nullptr;
  constexpr int Size = 256;
  PixelImage pixels;
  pixels.Width = pixels.Height = Size;
  // Four bytes per pixel, 256 * 256 * 4 = 262144 in all. Widening the first factor to size_t makes
  // the whole product size_t arithmetic.
  pixels.Rgba.resize(static_cast<size_t>(Size) * Size * 4);
  const float c = Size * 0.5f;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      // Measures from the pixel's centre, hence the 0.5. The first and last columns then lie at
      // -127.5 and +127.5, which keeps the disc symmetrical.
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      // Alpha falls from 1 to 0 over the last unit of the radius of 128: a distance of 127.5 gives
      // 0.5, and the corners of the square, about 180 away, give 0.
      const float edge = std::clamp(c - d, 0.0f, 1.0f);  // antialiased outline
      // Two darker rings: the outer one beyond 110 units from the centre, and a thin one between
      // 94 and 100. The band from 100 to 110 stays gold.
      const bool rim = d > c - 18 || (d > c - 34 && d < c - 28);
      const Color col = rim ? Color::FromHex(0xc9a23f) : Gold;
      // Rows follow each other from the top, so x = 2, y = 1 starts at byte (256 + 2) * 4 = 1032.
      uint8_t* p = &pixels.Rgba[(static_cast<size_t>(y) * Size + x) * 4];
      p[0] = static_cast<uint8_t>(col.R * 255);
      p[1] = static_cast<uint8_t>(col.G * 255);
      p[2] = static_cast<uint8_t>(col.B * 255);
      // Coverage goes into alpha only; the colour bytes keep their full strength at the edge. Half
      // coverage is stored as 127, since the cast drops the fraction.
      p[3] = static_cast<uint8_t>(edge * 255);
    }
  }
  return backend->GetRenderer().CreateTexture(pixels);
}

// Moves the sections into as many columns as the canvas is wide enough for.
class GalleryPage final : public Component {
 public:
  // The height is stored beside the card because Arrange writes the card's whole rectangle and
  // needs it for stacking.
  struct Section {
    Ref<Object> Card;
    float Height;
  };
  GalleryPage(Canvas* canvas, RectTransform* viewport, RectTransform* content)
      : _canvas(canvas), _viewport(viewport), _content(content) {}
  // Order matters, as cards are dealt to columns in the order they were added. A card added after
  // an arrangement is placed only when the canvas size next changes.
  void Add(Object* card, float height) { _sections.push_back({card, height}); }
  // Optional: without a coin, Arrange skips the redrawing and only lays out the cards.
  void SetCoin(Image* coin) { _coin = coin; }
  // The count from the latest arrangement, or 1 before the first.
  int Columns() const { return _columns; }

 protected:
  void Start() override { Arrange(); }
  // Checking each frame catches a resize or rotation without a resize event. The size comparison
  // in Arrange makes an unchanged frame cheap.
  void LateUpdate() override { Arrange(); }

 private:
  // Deals the cards out so that each goes to the column that is shortest so far, then fits the
  // scroll content to the tallest column. Nothing is done while the canvas size equals the one
  // last arranged for.
  void Arrange() {
    if (!_canvas || !_content) return;
    const Vector2 size = _canvas->Size();
    if (size == _arrangedFor) return;
    // Recorded only after the guards above, so a call made without a canvas or content does not
    // count as an arrangement.
    _arrangedFor = size;
    // A new screen may come with a new renderer (headless resizes do); drawn pictures go with the old one.
    if (_coin && _coin->CurrentTexture()) {
      // Runs on the first arrangement as well as on later resizes. If no new picture can be made
      // the present texture stays, and a coin that never had one keeps its plain gold fill.
      if (auto picture = CoinPicture()) _coin->SetTexture(std::move(picture));
    }
    // Each column needs 1040 units with its gap, plus one more gap for the outer margin. A canvas
    // 1080 wide gives 1040 / 1040 = 1 column, 2160 gives 2120 / 1040 = 2 after truncation, and
    // 3160 is the first width with 3. The lower bound keeps one column on a narrower canvas, where
    // the card then overflows the sides.
    const int columns = std::clamp(static_cast<int>((size.X - Gap) / (ColumnWidth + Gap)), 1, 3);
    _columns = columns;
    const float width = columns * ColumnWidth + (columns - 1) * Gap;
    // Centres the block of columns. At 2160 units two columns take 2 * 1000 + 40 = 2040, leaving
    // 60 on either side.
    const float left = (size.X - width) * 0.5f;
    // Holds the y at which the next card of each column starts, so the initial value is the margin
    // above the first card.
    std::vector<float> heights(static_cast<size_t>(columns), Gap);
    for (const Section& s : _sections) {
      // An entry whose card reference is empty takes no room, and the cards after it close up.
      if (!s.Card) continue;
      // On a tie min_element returns the first column, so filling starts at the left. With two
      // columns, the first card (470 high) goes left and moves that column to 40 + 470 + 40 = 550;
      // the second (654) goes right and moves that one to 734; the third (394) therefore goes left
      // at y = 550.
      const size_t column =
          static_cast<size_t>(std::min_element(heights.begin(), heights.end()) - heights.begin());
      PlaceTopLeft(s.Card.Get(), {left + static_cast<float>(column) * (ColumnWidth + Gap), heights[column], ColumnWidth,
                                  s.Height});
      heights[column] += s.Height + Gap;
    }
    // The heights already include a gap after the last card, so the bottom margin is two gaps, 80
    // units. The width delta of 0 keeps the content as wide as the viewport, to whose sides it is
    // anchored.
    _content->SetSizeDelta({0, *std::max_element(heights.begin(), heights.end()) + Gap});
    // Returns to the top of the page, since the old scroll offset may point to another card or
    // past the end of the new layout.
    _content->SetAnchoredPosition({0, 0});
  }

  Ref<Canvas> _canvas;
  Ref<RectTransform> _viewport;
  Ref<RectTransform> _content;
  std::vector<Section> _sections;
  Ref<Image> _coin;
  // A size that a canvas does not have, so the first call arranges.
  Vector2 _arrangedFor{-1, -1};
  int _columns = 1;
};

float BuildRichText(Object* card) {
  Object* o = Object::Create("Sample", card);
  PlaceTopLeft(o, {40, 130, Inner, 200});
  auto* rich = o->AddComponent<RichText>(
      "The thief ran <b>north</b> through a <i>window</i> into the <color=#fca311>museum</color>."
      "<br><size=32>Captions at 32, the smallest size, and <b><color=#e63946>alerts</color></b> in red.</size>");
  rich->SetFontSize(44);
  rich->SetColor(Paper);
  Object* outlined = Object::Create("Outlined", card);
  PlaceTopLeft(outlined, {40, 330, Inner, 100});
  auto* title = outlined->AddComponent<RichText>("<b><size=64>Round 3</size></b> <color=#e9c46aff>of 12</color>");
  title->SetColor(Paper);
  title->SetOutline(Ink, 3);
  title->SetAlignment(TextAlignment::MiddleCenter);
  // The bottom of the last widget, 330 + 100, plus a margin of 40. The other returned heights work
  // the same way and have to be adjusted when a widget is moved or added.
  return 470;
}

float BuildReadout(Object* card) {
  Image* bezel = MakeImage(card, "Bezel", {40, 130, Inner, 220}, Color::FromHex(0x060a16), 24);
  // Creates a display inside the upper bezel, with unlit segments left faintly visible in the lit
  // colour. The two displays below fill the bezel evenly: 40 + 400 + 40 + 400 + 40 = 920.
  auto add = [&](const std::string& name, const std::string& text, Rect r, Color lit) {
    Object* o = Object::Create(name, &bezel->GetObject());
    PlaceTopLeft(o, r);
    auto* display = o->AddComponent<SegmentDisplay>();
    display->SetText(text);
    display->SetColor(lit);
    display->SetUnlitColor(WithAlpha(lit, 0.08f));
    return display;
  };
  add("Space", "427", {40, 30, 400, 160}, AlertRed);
  add("Timer", "1:30", {480, 30, 400, 160}, Amber);
  Image* strip = MakeImage(card, "LettersBezel", {40, 370, Inner, 140}, Color::FromHex(0x060a16), 24);
  // The helper puts each display in the upper bezel, so this one is moved to the strip afterwards
  // and its empty rectangle is a placeholder. The next line must come after the move, because it
  // looks the display up among the strip's children.
  add("Letters", "PLAy -3", {0, 0, 0, 0}, Color::FromHex(0x7cf29a))->GetObject().SetParent(&strip->GetObject(), false);
  PlaceTopLeft(strip->GetObject().Find("Letters"), {160, 20, 600, 100});
  return 550;
}

float BuildButtonsAndToggles(Object* card) {
  Button* roll = MakeButton(card, "Roll", "Roll the dice", {40, 130, 560, 144}, Amber, Ink);
  Text* rolled = MakeText(card, "Rolled", "Not rolled yet", 36, false, WithAlpha(Paper, 0.8f), {630, 130, 330, 144});
  int count = 0;
  // The lambda owns its copy of the counter, and mutable lets it change between clicks. The local
  // variable stays 0 and is gone by the first click.
  roll->OnClick.AddListener([rolled, count]() mutable {
    ++count;
    rolled->SetText("Rolled " + std::to_string(count) + (count == 1 ? " time" : " times"));
  });

  // A switch: the toggle's "on" graphic is the amber track; the knob slides along.
  Image* row = MakeImage(card, "Captions", {40, 300, Inner, 144}, WithAlpha(Paper, 0.04f), 24);
  auto* toggle = row->GetObject().AddComponent<Toggle>();
  toggle->SetTargetGraphic(row);
  MakeText(&row->GetObject(), "Label", "Captions", 44, false, Paper, {32, 0, 500, 144});
  Image* track = MakeImage(&row->GetObject(), "Track", {Inner - 32 - 176, 28, 176, 88}, Color::FromHex(0x33415c), 44);
  // The track, its amber fill and the knob lie over the row. Leaving them out of raycasts lets a
  // tap on them reach the row, which carries the toggle.
  track->SetRaycastTarget(false);
  Image* on = MakeImage(&track->GetObject(), "On", {0, 0, 176, 88}, Amber, 44);
  on->SetRaycastTarget(false);
  Image* knob = MakeImage(&track->GetObject(), "Knob", {8, 8, 72, 72}, Paper, 36);
  knob->SetRaycastTarget(false);
  toggle->SetOnGraphic(on);
  toggle->OnValueChanged.AddListener([knob](bool isOn) {
    // The knob is 72 wide in a track of 176 with a margin of 8, so it rests at 8 when off and at
    // 176 - 72 - 8 = 96 when on.
    UiTweens::MoveAnchored(knob->Transform(), {isOn ? 96.0f : 8.0f, 8}, 0.18f)->SetEase(Ease::OutCubic);
  });
  toggle->SetIsOn(true);
  // Sets the final position directly, so that the starting pose does not depend on the slide
  // having run.
  knob->Transform().SetAnchoredPosition({96, 8});

  // Three choices of which one is always on.
  Object* groupObject = Object::Create("Difficulty", card);
  PlaceTopLeft(groupObject, {40, 470, Inner, 144});
  auto* group = groupObject->AddComponent<ToggleGroup>();
  const char* names[] = {"Easy", "Normal", "Hard"};
  // Two gaps of 20 leave 880 units for three options, about 293.3 each, so the last one ends on
  // the card's right margin.
  const float w = (Inner - 2 * 20) / 3;
  for (int i = 0; i < 3; ++i) {
    Image* back = MakeImage(groupObject, names[i], {i * (w + 20), 0, w, 144}, Color::FromHex(0x33415c), 24);
    auto* option = back->GetObject().AddComponent<Toggle>();
    option->SetTargetGraphic(back);
    Image* chosen = MakeImage(&back->GetObject(), "Chosen", {0, 0, w, 144}, Amber, 24);
    chosen->SetRaycastTarget(false);
    Text* label = MakeText(&back->GetObject(), "Label", names[i], 44, true, Paper, {0, 0, w, 144},
                           TextAlignment::MiddleCenter);
    option->SetOnGraphic(chosen);
    option->SetGroup(group);
    // Dark text on the amber fill, light text on the slate one. Connected before the middle option
    // is switched on below, so that its label can follow that first change.
    option->OnValueChanged.AddListener([label](bool isOn) { label->SetColor(isOn ? Ink : Paper); });
    if (i == 1) option->SetIsOn(true);
  }
  return 654;
}

float BuildSlider(Object* card) {
  Text* label = MakeText(card, "Value", "Music volume 70 %", 44, false, Paper, {40, 130, Inner, 70});
  Object* o = Object::Create("Volume", card);
  PlaceTopLeft(o, {40, 210, Inner, 144});
  o->AddComponent<Image>()->SetColor({0, 0, 0, 0});  // takes the touches along the whole height
  auto* slider = o->AddComponent<Slider>();
  Image* track = MakeImage(o, "Track", {36, 60, Inner - 72, 24}, Color::FromHex(0x33415c), 12);
  track->SetRaycastTarget(false);
  // FillArea and HandleArea both start at x = 36 and are 920 - 72 = 848 wide, like the track. The
  // same fraction of either therefore falls on the same spot: 70 of 100 is 593.6 units along.
  Object* fillArea = Object::Create("FillArea", o);
  PlaceTopLeft(fillArea, {36, 60, Inner - 72, 24});
  Object* fill = Object::Create("Fill", fillArea);
  fill->Transform().Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->SetColor(Amber);
  fillImage->SetCornerRadius(12);
  fillImage->SetRaycastTarget(false);
  Object* handleArea = Object::Create("HandleArea", o);
  PlaceTopLeft(handleArea, {36, 0, Inner - 72, 144});
  Object* handle = Object::Create("Handle", handleArea);
  handle->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  handle->Transform().SetSizeDelta({88, 88});
  auto* handleImage = handle->AddComponent<Image>();
  handleImage->SetColor(Paper);
  handleImage->SetCornerRadius(44);
  handleImage->SetShadow({0, 0, 0, 0.4f}, 12, {0, 4});
  handleImage->SetRaycastTarget(false);
  slider->SetFillRect(&fill->Transform());
  slider->SetHandleRect(&handle->Transform());
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  // The range is set first so that 70 lies within it. No notification is needed, as the label was
  // created with the matching text; a change to this number has to be made there too.
  slider->SetValueWithoutNotify(70);
  slider->OnValueChanged.AddListener(
      [label](float v) { label->SetText("Music volume " + std::to_string(static_cast<int>(v)) + " %"); });
  return 394;
}

InputField* MakeField(Object* parent, const std::string& name, const std::string& placeholder, Rect r) {
  Object* o = Object::Create(name, parent);
  PlaceTopLeft(o, r);
  auto* box = o->AddComponent<Image>();
  box->SetColor(Ink);
  box->SetCornerRadius(24);
  auto* field = o->AddComponent<InputField>();
  field->SetTargetGraphic(box);
  // Typed text and placeholder share one rectangle, inset by 32 on both sides, so the hint stands
  // exactly where typing will begin. The caret starts at that same left edge.
  Text* text = MakeText(o, "Text", "", 44, false, Paper, {32, 0, r.W - 64, r.H});
  Text* hint = MakeText(o, "Placeholder", placeholder, 44, false, WithAlpha(Paper, 0.45f), {32, 0, r.W - 64, r.H});
  Image* caret = MakeImage(o, "Caret", {32, r.H * 0.5f - 30, 4, 60}, Amber);
  caret->SetRaycastTarget(false);
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  field->SetCaret(caret);
  return field;
}

float BuildInputs(Object* card) {
  InputField* name = MakeField(card, "PlayerName", "Player name", {40, 130, Inner, 144});
  name->SetCharacterLimit(16);
  name->SetText("Mira");
  InputField* space = MakeField(card, "SpaceNumber", "Space number", {40, 300, 420, 144});
  space->SetContentType(InputContentType::IntegerNumber);
  space->SetCharacterLimit(3);
  space->SetShowsSystemKeyboard(false);  // typed on the keypad beside it
  Text* status = MakeText(card, "Status", "Three digits on the keypad", 36, false, WithAlpha(Paper, 0.8f),
                          {490, 300, 470, 144});
  // Shows the result once editing ends, not after each key: "Space 427" for an accepted entry, or
  // "Cancelled" whatever had been typed.
  space->OnEndEdit.AddListener([status](const InputEndEdit& e) {
    status->SetText(e.Cancelled ? "Cancelled" : "Space " + e.Text);
  });
  // Five keys and four gaps of 16 fill the width: (920 - 64) / 5 = 171.2.
  const float key = (Inner - 4 * 16) / 5;
  for (int i = 0; i < 10; ++i) {
    // Gives the order 1 to 9, then 0. Index 7 is digit 8 in the third column of the second row, at
    // x = 40 + 2 * 187.2 = 414.4 and y = 630.
    const int digit = (i + 1) % 10;
    Button* b = MakeButton(card, "Key" + std::to_string(digit), std::to_string(digit),
                           {40 + static_cast<float>(i % 5) * (key + 16), 470 + static_cast<float>(i / 5) * 160, key, 144},
                           Color::FromHex(0x33415c), Paper);
    b->GetObject().GetComponent<Image>()->SetCornerRadius(24);
    // The digit is captured by value, so each key keeps its own. The key edits the field beside it
    // directly and needs no system keyboard.
    b->OnClick.AddListener([space, digit] { space->Append(std::to_string(digit)); });
  }
  Button* back = MakeButton(card, "Backspace", "Delete", {40, 790, Inner, 144}, Color::FromHex(0x33415c), Paper);
  back->GetObject().GetComponent<Image>()->SetCornerRadius(24);
  back->OnClick.AddListener([space] { space->DeleteLast(); });
  return 974;
}

float BuildMotion(Object* card) {
  // A coin spinning about its vertical axis.
  Image* coin = MakeImage(card, "Coin", {100, 170, 220, 220}, Gold, 110);
  // Without a picture the gold fill remains, and its radius of 110, half of 220, still makes it
  // round. With one, the fill turns white so that the gold does not tint the picture.
  if (auto picture = CoinPicture()) {
    coin->SetColor({1, 1, 1, 1});
    coin->SetTexture(std::move(picture));
  }
  // Moves the pivot to the middle so that the coin turns about its own axis and not its left edge.
  // The position changes with it, to 100 + 110 and 170 + 110, which leaves the coin where it was.
  coin->Transform().SetPivot({0.5f, 0.5f});
  coin->Transform().SetAnchoredPosition({210, 280});
  MakeText(&coin->GetObject(), "Face", "Q", 96, true, Color::FromHex(0x8a6d1f), {0, 0, 220, 220},
           TextAlignment::MiddleCenter);
  auto* spin = coin->GetObject().AddComponent<Animator>();
  // A full turn in 2.4 seconds. 360 degrees looks the same as 0, so the end of one turn meets the
  // start of the next without a jump.
  spin->AddState({"Spin", {AnimTrack::YRotation("", 0, 360, 0, 2.4f)}, true});
  spin->AddState({"Rest", {AnimTrack::YRotation("", 0, 0, 0, 0)}});
  // Stop leads only from Spin to Rest, and Go only back again. The button at the end of this
  // function depends on that.
  spin->AddTransition("Spin", "Stop", "Rest");
  spin->AddTransition("Rest", "Go", "Spin");
  spin->SetDefaultState("Spin");
  // The initial pose shows the squash in still pictures.
  coin->Transform().SetYRotation(50);

  // A flashing alarm light with sparks.
  Object* lightHolder = Object::Create("Alarm", card);
  PlaceTopLeft(lightHolder, {400, 170, 220, 220});
  Image* glow = MakeImage(lightHolder, "Glow", {0, 0, 220, 220}, WithAlpha(AlertRed, 0.35f), 110);
  glow->GetObject().AddComponent<CanvasGroup>();
  MakeImage(lightHolder, "Lamp", {50, 50, 120, 120}, AlertRed, 60);
  auto* flash = lightHolder->AddComponent<Animator>();
  // Each part has two tracks of 0.35 seconds, the second starting when the first ends. Both come
  // back to their opening value at 0.7 seconds, so the flash joins up with itself.
  flash->AddState({"Flash",
                   {AnimTrack::Alpha("Glow", 1, 0.1f, 0, 0.35f, Ease::InQuad),
                    AnimTrack::Alpha("Glow", 0.1f, 1, 0.35f, 0.35f, Ease::OutQuad),
                    AnimTrack::Tint("Lamp", AlertRed, Color::FromHex(0xff8a8a), 0, 0.35f),
                    AnimTrack::Tint("Lamp", Color::FromHex(0xff8a8a), AlertRed, 0.35f, 0.35f)},
                   true});
  flash->SetDefaultState("Flash");
  Object* sparksObject = Object::Create("Sparks", lightHolder);
  // An empty rectangle at the centre of the 220-unit holder, so the sparks come out of the middle
  // of the lamp.
  PlaceTopLeft(sparksObject, {110, 110, 0, 0});
  auto* sparks = sparksObject->AddComponent<ParticleEmitter>();
  // A reference to the emitter's own settings; a copy would leave the emitter unchanged.
  ParticleSettings& s = sparks->Settings();
  s.Rate = 40;
  s.LifetimeMin = 0.4f;
  s.LifetimeMax = 0.8f;
  s.SpeedMin = 200;
  s.SpeedMax = 420;
  // Angles go with y growing downwards, so -90 throws the sparks up against the gravity of +900.
  // One sent straight up at 420 turns back after about 0.47 seconds.
  s.Direction = -90;
  s.Spread = 70;
  s.Gravity = {0, 900};
  s.StartColor = Color::FromHex(0xffd166);
  s.EndColor = WithAlpha(AlertRed, 0);
  s.StartSize = 14;
  s.EndSize = 4;
  sparks->Play();

  // Confetti over the whole card, kept inside it.
  Object* clip = Object::Create("ConfettiClip", card);
  // Stretched and not given a fixed size, because the card still has its provisional height here
  // and the clip must follow when the real one is set.
  clip->Transform().Stretch();
  clip->AddComponent<RectMask>();
  Object* confettiObject = Object::Create("Confetti", clip);
  PlaceTopLeft(confettiObject, {40, 120, Inner, 40});
  auto* confetti = confettiObject->AddComponent<ParticleEmitter>();
  ParticleSettings& c = confetti->Settings();
  c.Rate = 18;
  c.Burst = 40;
  c.FromArea = true;
  c.LifetimeMin = 1.6f;
  c.LifetimeMax = 2.4f;
  c.SpeedMin = 60;
  c.SpeedMax = 160;
  // Downwards, the same way as gravity, from a wide strip near the top of the card.
  c.Direction = 90;
  c.Spread = 40;
  c.Gravity = {0, 160};
  c.RandomColors = {Amber, AlertRed, Color::FromHex(0x3a86ff), Color::FromHex(0x2a9d8f), Paper};
  c.EndColor = {1, 1, 1, 0.2f};
  c.StartSize = 22;
  c.EndSize = 18;
  c.AspectRatio = 0.5f;
  c.CornerRadius = 0.15f;
  c.SpinMin = -240;
  c.SpinMax = 240;
  // A fixed seed, set before playing starts, makes the random choices begin from the same point on
  // each run.
  confetti->SetSeed(7);
  confetti->Play();

  Button* celebrate = MakeButton(card, "Celebrate", "Celebrate", {660, 200, 300, 144}, Amber, Ink);
  celebrate->OnClick.AddListener([confetti] { confetti->Emit(60); });
  Button* stop = MakeButton(card, "StopCoin", "Stop coin", {660, 360, 300, 144}, Color::FromHex(0x33415c), Paper);
  stop->OnClick.AddListener([spin] {
    // The animator's state serves as the button's memory. While the coin rests, Stop has no
    // transition to take, so the false result sends Go instead.
    if (!spin->Trigger("Stop")) spin->Trigger("Go");
  });
  return 560;
}

}  // namespace

void BuildGalleryScene(Scene& scene) {
  UiSystem::SetClearColor(NightBlue);
  SubmitInput::EnsureInstalled();
  Object* root = Object::Create("Gallery", scene);
  auto* canvas = root->AddComponent<Canvas>();
  Object* background = Object::Create("Background", root);
  background->Transform().Stretch();
  background->AddComponent<Image>()->SetColor(NightBlue);

  // The page scrolls under a fixed header.
  Object* viewport = Object::Create("Viewport", root);
  // The insets are left, top, right and bottom; the top one leaves room for the header.
  viewport->Transform().Stretch(0, HeaderHeight, 0, 0);
  // Invisible, but it gives drags that begin between the cards something to land on.
  viewport->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  viewport->AddComponent<RectMask>();
  Object* content = Object::Create("Content", viewport);
  // Anchored along the top edge of the viewport, so its width follows the viewport and the size
  // delta's second value is its full height. The 4000 lasts only until GalleryPage arranges the
  // cards.
  content->Transform().SetAnchors({0, 0}, {1, 0});
  content->Transform().SetPivot({0.5f, 0});
  content->Transform().SetSizeDelta({0, 4000});
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->SetContent(&content->Transform());
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);

  Object* header = Object::Create("Header", root);
  header->Transform().SetAnchors({0, 0}, {1, 0});
  header->Transform().SetPivot({0.5f, 0});
  header->Transform().SetSizeDelta({0, HeaderHeight});
  auto* headerPanel = header->AddComponent<Panel>();
  headerPanel->SetColor(Ink);
  headerPanel->SetRadius(0);
  headerPanel->SetShadow({0, 0, 0, 0.5f}, 30, {0, 10});
  Object* title = Object::Create("Title", header);
  // Top and bottom insets leave 260 - 50 - 110 = 100 units for the title; the subtitle below takes
  // y = 160 to 220.
  title->Transform().Stretch(60, 50, 60, 110);
  auto* titleText = title->AddComponent<Text>("Widget gallery");
  titleText->SetFontSize(72);
  titleText->SetBold(true);
  titleText->SetColor(Paper);
  titleText->SetAlignment(TextAlignment::MiddleCenter);
  Object* subtitle = Object::Create("Subtitle", header);
  subtitle->Transform().Stretch(60, 160, 60, 40);
  auto* subtitleText = subtitle->AddComponent<Text>("Every control of the app, in its own look");
  subtitleText->SetFontSize(36);
  subtitleText->SetColor(WithAlpha(Paper, 0.75f));
  subtitleText->SetAlignment(TextAlignment::MiddleCenter);
  Object* accent = Object::Create("Accent", header);
  accent->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  accent->Transform().SetSizeDelta({160, 8});
  accent->Transform().SetAnchoredPosition({0, -4});
  auto* accentImage = accent->AddComponent<Image>();
  accentImage->SetColor(Amber);
  accentImage->SetCornerRadius(4);

  auto* page = root->AddComponent<GalleryPage>(canvas, &viewport->Transform(), &content->Transform());
  struct Builder {
    const char* Name;
    const char* Heading;
    float (*Build)(Object*);
  };
  // Cards are added in this order, so it also decides which column each one lands in.
  const Builder builders[] = {
      {"RichTextCard", "Rich text", BuildRichText},
      {"ButtonsCard", "Buttons and toggles", BuildButtonsAndToggles},
      {"SliderCard", "Slider", BuildSlider},
      {"ReadoutCard", "Readout", BuildReadout},
      {"MotionCard", "Motion", BuildMotion},
      {"InputCard", "Text entry", BuildInputs},
  };
  for (const Builder& b : builders) {
    Object* card = MakeCard(&content->Transform().GetObject(), b.Name, b.Heading, 100);
    // The builder has to run before the card's height is known. The card is then resized and given
    // to the page with that same height, so drawing and stacking agree.
    const float height = b.Build(card);
    card->Transform().SetSizeDelta({ColumnWidth, height});
    page->Add(card, height);
  }
  // Looked up by the name BuildMotion gives it, which must stay the same in both places. If it is
  // not found, the page does without the coin.
  if (Object* coin = content->FindDeep("Coin")) page->SetCoin(coin->GetComponent<Image>());
  // The layout widgets come from their own section, in a card-sized host.
  constexpr float LayoutHeight = 1100;
  Object* layoutHost = Object::Create("LayoutHost", &content->Transform().GetObject());
  PlaceTopLeft(layoutHost, {0, 0, ColumnWidth, LayoutHeight});
  BuildLayoutSection(*layoutHost);
  page->Add(layoutHost, LayoutHeight);
}

void RegisterGalleryScene() { SceneManager::Register(GallerySceneName, BuildGalleryScene); }

}  // namespace Quorvane::Gallery
