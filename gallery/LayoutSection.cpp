/*
 * Builds one card that shows layout groups, scroll views, a snapping wheel and a dropdown.
 * BuildLayoutSection creates the card stretched over its parent, then calls one helper per widget.
 * The helpers share no state, but their fixed rectangles are fitted around each other, so a change
 * of height in one may need the ones below it moved. Inside those rectangles, layout groups and
 * size fitters place the children, and labels stretch over whatever size their parent receives.
 */
#include "gallery/LayoutSection.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingScrollList.h"
#include "engine/ui/Text.h"

namespace Quorvane::Gallery {

using namespace Engine;

namespace {

const Color CardColor = Color::FromHex(0x1d2a4a);
const Color Well = Color::FromHex(0x101a33);
const Color Paper = Color::FromHex(0xf1faee);
const Color Amber = Color::FromHex(0xfca311);
const Color Steel = Color::FromHex(0x457b9d);
const Color Slate = Color::FromHex(0x2c3e66);

// Anchors and pivot all sit at the top left, so the rectangle reads as plain offset and size, with
// y growing downwards. The unnamed namespace keeps this helper private to the section.
void PlaceTopLeft(Object* o, Rect r) {
  RectTransform& t = o->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta({r.W, r.H});
  t.SetAnchoredPosition({r.X, r.Y});
}

Text* AddLabel(Object* parent, const std::string& name, const std::string& value, int size, bool bold, Color color,
               TextAlignment alignment = TextAlignment::MiddleCenter) {
  Object* o = Object::Create(name, parent);
  // Stretched because many of these parents get their size from a layout group later, so no fixed
  // rectangle could be given here.
  o->Transform().Stretch();
  auto* text = o->AddComponent<Text>(value);
  text->SetFontSize(size);
  text->SetBold(bold);
  text->SetColor(color);
  text->SetAlignment(alignment);
  // Keeps the label on one line however narrow the layout makes its parent.
  text->SetWrap(false);
  return text;
}

Text* Caption(Object* parent, const std::string& value, Rect r) {
  Object* o = Object::Create("Caption", parent);
  PlaceTopLeft(o, r);
  auto* text = o->AddComponent<Text>(value);
  text->SetFontSize(36);
  text->SetColor(WithAlpha(Paper, 0.75f));
  text->SetAlignment(TextAlignment::MiddleLeft);
  return text;
}

// A row of pills sharing the width by flexible size: the main action gets twice the room.
void BuildRow(Object* card) {
  Object* row = Object::Create("Row", card);
  PlaceTopLeft(row, {40, 140, 920, 144});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  // Two gaps of 24 leave 872 of the 920 units for the three pills.
  layout->SetSpacing(24);
  layout->SetChildForceExpandWidth(false);
  struct Pill {
    const char* Name;
    const char* Label;
    float Flexible;
    Color Fill, Ink;
  };
  const Pill pills[] = {{"Back", "Back", 1, Slate, Paper}, {"Continue", "Continue", 2, Amber, Color::FromHex(0x0b132b)},
                        {"Skip", "Skip", 1, Slate, Paper}};
  for (const Pill& p : pills) {
    Object* o = Object::Create(p.Name, row);
    auto* image = o->AddComponent<Image>();
    image->SetColor(p.Fill);
    // Half of the row's height of 144, which makes the ends round.
    image->SetCornerRadius(72);
    o->AddComponent<Button>()->SetTargetGraphic(image);
    auto* size = o->AddComponent<LayoutElement>();
    // The flexible values add up to 4, so Continue receives two of the four shares of spare width
    // and the others one each.
    size->Set(LayoutAxis::Horizontal, 144, 144, p.Flexible);
    AddLabel(o, "Label", p.Label, 44, true, p.Ink);
  }
}

// Chips in a four-column grid that grows downwards with its content.
void BuildGrid(Object* card) {
  Object* grid = Object::Create("Grid", card);
  // The height of 10 is a placeholder that the fitter below replaces. The eight chips make two
  // rows, 2 * 100 + 20 = 220, ending at y = 540; a third row would reach 660 and run into the zoom
  // view at 580.
  PlaceTopLeft(grid, {40, 320, 920, 10});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  // Four cells and three gaps fill the width exactly: 4 * 215 + 3 * 20 = 920.
  layout->SetCellSize({215, 100});
  layout->SetSpacing({20, 20});
  layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 4);
  grid->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  const char* names[] = {"Harbour", "Market", "Museum", "Station", "Bank", "Park", "Tower", "Bridge"};
  for (int i = 0; i < 8; ++i) {
    Object* chip = Object::Create(names[i], grid);
    auto* image = chip->AddComponent<Image>();
    image->SetColor(i % 3 == 0 ? Steel : Slate);
    image->SetCornerRadius(24);
    AddLabel(chip, "Label", names[i], 36, false, Paper);
  }
}

// A pannable, pinch-zoomable board of numbered spaces, clipped to its well.
void BuildZoomView(Object* card) {
  Object* view = Object::Create("ZoomView", card);
  PlaceTopLeft(view, {40, 580, 560, 280});
  auto* well = view->AddComponent<Image>();
  well->SetColor(Well);
  well->SetCornerRadius(24);
  view->AddComponent<RectMask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetPinchZoom(true);
  // At the smallest zoom of 1 the board is still larger than the view, so there is something to
  // pan at every zoom level.
  scroll->SetZoomLimits(1, 2.5f);
  scroll->SetDoubleTapZoom(true);

  Object* board = Object::Create("Board", view);
  // Both dimensions are placeholders, since the fitter works on both axes. Six columns and four
  // rows come to 40 + 6 * 120 + 5 * 16 = 840 by 40 + 4 * 120 + 3 * 16 = 568, against a view of 560
  // by 280.
  PlaceTopLeft(board, {0, 0, 10, 10});
  auto* layout = board->AddComponent<GridLayoutGroup>();
  layout->SetPadding({20, 20, 20, 20});
  layout->SetCellSize({120, 120});
  layout->SetSpacing({16, 16});
  layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 6);
  auto* fitter = board->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 1; i <= 24; ++i) {
    Object* space = Object::Create("Space " + std::to_string(i), board);
    auto* disc = space->AddComponent<Image>();
    disc->SetColor(i % 5 == 0 ? Amber : Slate);
    // Half the cell size, which turns the square into a disc.
    disc->SetCornerRadius(60);
    AddLabel(space, "Number", std::to_string(i), 44, true, i % 5 == 0 ? Color::FromHex(0x0b132b) : Paper);
  }
  scroll->SetContent(&board->Transform());
}

// A number wheel: entries a page high, the centred one chosen when the list comes to rest.
void BuildWheel(Object* card) {
  // One number ties the wheel together: the height of an entry, the band, the padding and the
  // snapping step. The view is 300 high, exactly three entries, so the band covers the middle one.
  constexpr float Entry = 100;
  Object* view = Object::Create("PlayerWheel", card);
  PlaceTopLeft(view, {640, 580, 320, 300});
  auto* well = view->AddComponent<Image>();
  well->SetColor(Well);
  well->SetCornerRadius(24);
  Object* band = Object::Create("Band", view);
  PlaceTopLeft(band, {0, Entry, 320, Entry});
  auto* bandImage = band->AddComponent<Image>();
  bandImage->SetColor(WithAlpha(Steel, 0.45f));
  // The band lies within the scrolling area and must not take the touches meant for it.
  bandImage->SetRaycastTarget(false);
  view->AddComponent<RectMask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetInertia(false);

  Object* content = Object::Create("Entries", view);
  // The width follows the view through the anchors, while the height starts at 0 and comes from
  // the fitter: 8 * 100 for the entries plus 200 of padding.
  content->Transform().SetAnchors({0, 0}, {1, 0});
  content->Transform().SetPivot({0, 0});
  content->Transform().SetSizeDelta({0, 0});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  // A page of room above the first entry and below the last, so each can sit in the band.
  column->SetPadding({0, 0, Entry, Entry});
  // Entries keep their own height of 100. Stretched ones would no longer match the snapping step.
  column->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // Counts down, so index 0 is "8+" and index i stands for 8 - i players.
  for (int players = 8; players >= 1; --players) {
    Object* entry = Object::Create("Players " + std::to_string(players), content);
    entry->AddComponent<LayoutElement>()->Set(LayoutAxis::Vertical, Entry, Entry, -1);
    AddLabel(entry, "Label", players == 8 ? "8+" : std::to_string(players), 56, true, Paper);
  }
  scroll->SetContent(&content->Transform());
  auto* list = view->AddComponent<SnappingScrollList>();
  // Must equal the entry height: scrolling by i * 100 then brings entry i into the band, up to 700
  // for the last one, which is also the full scroll range, 1000 - 300.
  list->SetPageHeight(Entry);
  list->SetStartingIndex(4);  // four players
}

void BuildDropdown(Object* card) {
  Object* o = Object::Create("BoardDropdown", card);
  PlaceTopLeft(o, {40, 930, 920, 144});
  auto* background = o->AddComponent<Image>();
  background->SetColor(Slate);
  background->SetCornerRadius(24);
  auto* dropdown = o->AddComponent<Dropdown>();
  dropdown->SetTargetGraphic(background);
  Object* caption = Object::Create("Caption", o);
  // The right inset of 120 is the width of the arrow below, so a long option does not run under
  // it. The text starts empty and is handed to the dropdown further down.
  caption->Transform().Stretch(40, 0, 120, 0);
  auto* text = caption->AddComponent<Text>();
  text->SetFontSize(44);
  text->SetColor(Paper);
  text->SetAlignment(TextAlignment::MiddleLeft);
  text->SetWrap(false);
  Object* arrow = Object::Create("Arrow", o);
  // Both anchors lie on the right edge and span its height, so the size delta means 120 wide and
  // as tall as the dropdown. The pivot on the right makes it extend inwards.
  arrow->Transform().SetAnchors({1, 0}, {1, 1});
  arrow->Transform().SetPivot({1, 0.5f});
  arrow->Transform().SetSizeDelta({120, 0});
  auto* arrowText = arrow->AddComponent<Text>("\xE2\x96\xBE");  // a small down-pointing triangle
  arrowText->SetFontSize(56);
  arrowText->SetColor(Amber);
  arrowText->SetAlignment(TextAlignment::MiddleCenter);
  dropdown->SetCaptionText(text);
  dropdown->AddOptions(std::vector<std::string>{"Standard board", "Classic board", "Harbour district", "Night rules",
                                                "Two-player duel", "Long game", "Short game"});
}

}  // namespace

// The parent sets the size, but the contents are laid out for a card 1000 wide and at least 1074
// high; a smaller parent would let them stick out. Returns the new card, which already belongs to
// the parent.
Object* BuildLayoutSection(Object& parent) {
  Object* card = Object::Create("LayoutSection", &parent);
  card->Transform().Stretch();
  auto* panel = card->AddComponent<Image>();
  panel->SetColor(CardColor);
  panel->SetCornerRadius(24);
  panel->SetShadow({0, 0, 0, 0.5f}, 36, {0, 14});
  Object* heading = Object::Create("Heading", card);
  PlaceTopLeft(heading, {40, 30, 920, 80});
  auto* headingText = heading->AddComponent<Text>("Layout, scrolling and lists");
  headingText->SetFontSize(56);
  headingText->SetBold(true);
  headingText->SetColor(Paper);
  headingText->SetAlignment(TextAlignment::MiddleLeft);

  BuildRow(card);
  BuildGrid(card);
  BuildZoomView(card);
  BuildWheel(card);
  BuildDropdown(card);
  // The captions fit in the strip between the widgets: the wheel ends at 880, the captions run
  // from 884 to 924, and the dropdown begins at 930.
  Caption(card, "Pinch or double-tap to zoom", {40, 884, 560, 40});
  Caption(card, "Players", {640, 884, 320, 40});
  return card;
}

}  // namespace Quorvane::Gallery
