/*
 * Builds a demonstration screen for the UI controls: three pages, a message dialog and three panel
 * overlays, all made in code under one root. BuildFrameworkGallery makes the layers, lets the page
 * and overlay builders fill them, and hands the finished lists to a PageManager and an
 * OverlayManager. Button actions don't hold the managers but look them up through Instance() when
 * pressed, so the pages can be built before the managers exist. Ids reach the managers as plain
 * ints and pages as a plain list, so the compiler doesn't check that the two belong together.
 */
#include "ui/FrameworkGallery.h"

#include <string>

#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "ui/AspectRatioLayoutElement.h"
#include "ui/Build.h"
#include "ui/DragUnlockSource.h"
#include "ui/DragUnlockTarget.h"
#include "ui/FitToParent.h"
#include "ui/ImageSwapToggle.h"
#include "ui/MessageDialog.h"
#include "ui/MobileDropdown.h"
#include "ui/MultiAxisContentSizeFitter.h"
#include "ui/OverlayManager.h"
#include "ui/PageManager.h"
#include "ui/SelectionCycler.h"
#include "ui/SimpleToggleButton.h"
#include "ui/SlideToggle.h"
#include "ui/SliderWithLabels.h"
#include "ui/SpinnableNumberDisplay.h"

namespace Quorvane::UI {

using namespace Engine;

namespace {

// Our own two-colour icons.
const char* BellOn =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><path d="M32 6c-10 0-17 8-17 18v12l-6 9h46l-6-9V24C49 14 42 6 32 6z" fill="#fca311"/><circle cx="32" cy="53" r="6" fill="#fca311"/></svg>)svg";
// The bar is 72 long in a 64 box and starts at y -4, but turned by 40 degrees about the centre it
// reaches only some 30 units up and down from 32, so its ends aren't cut off.
const char* BellOff =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><path d="M32 6c-10 0-17 8-17 18v12l-6 9h46l-6-9V24C49 14 42 6 32 6z" fill="#5c6b8a"/><rect x="29" y="-4" width="6" height="72" rx="3" fill="#f1faee" transform="rotate(-40 32 32)"/></svg>)svg";
const char* KeyIcon =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><circle cx="32" cy="32" r="30" fill="#fca311"/><circle cx="32" cy="24" r="9" fill="#0b132b"/><rect x="28" y="30" width="8" height="20" rx="2" fill="#0b132b"/></svg>)svg";

// Adds nothing to Page; it is the concrete component that both the pages and the panel overlays
// get.
class GalleryPage final : public Page {};

// The text doubles as the object's name. The muted colour is set after LabelOn so that it replaces
// the role's own, and the Text is returned for callers that change its colour or alignment.
Text* Caption(Object& parent, const std::string& text, const Theme& theme, Vector2 anchor, Vector2 size, Vector2 at) {
  Object* o = Build::Placed(parent, text, anchor, size, at);
  Text* t = Build::LabelOn(*o, text, TextRole::Caption, theme, TextAlignment::MiddleLeft);
  t->SetColor(theme.Colors.TextMuted);
  return t;
}

// The title is 936 wide, which leaves 72 on each side of a 1080 wide page; the cards and rows
// further down keep to the same width. The page component goes on last, once the root and heading
// exist.
GalleryPage* MakePage(Object& layer, const std::string& name, const std::string& title, const Theme& theme) {
  Object* root = Build::PageRoot(layer, name, theme);
  Object* heading = Build::Placed(*root, "Title", {0.5f, 0}, {1080 - 144, 120}, {0, 90});
  heading->Transform().SetPivot({0.5f, 0});
  Build::LabelOn(*heading, title, TextRole::Title, theme);
  return root->AddComponent<GalleryPage>();
}

// x is the offset from the page's middle, and the button's bottom edge sits 96 above the page's. A
// pair at -240 and 240 covers -460 to -20 and 20 to 460, so 40 stays free between them.
void NavButton(Object& page, const std::string& name, const std::string& label, ButtonStyle style, const Theme& theme,
               float x, std::function<void()> action) {
  Button* b = Build::MakeButton(page, name, label, style, theme, {0.5f, 1}, {440, 144}, {x, -96});
  b->GetObject().Transform().SetPivot({0.5f, 1});
  b->OnClick.AddListener(std::move(action));
}

// Does nothing while there is no PageManager.
void ShowPage(GalleryPageId id) {
  if (PageManager* pages = PageManager::Instance()) pages->ShowPage(static_cast<int>(id));
}

// Queues the overlay behind those already waiting. Overlays that need no content, such as the
// options panel, go without data.
void ShowOverlay(GalleryOverlayId id, PageDataPtr data = nullptr) {
  if (OverlayManager* overlays = OverlayManager::Instance()) overlays->EnqueueOverlay(static_cast<int>(id), data);
}

// A notice with one button and no action of its own. Each call makes fresh data, so two queued
// dialogs don't share their texts.
std::shared_ptr<MessageDialogData> Dialog(std::string title, std::string message) {
  return std::make_shared<MessageDialogData>(std::move(title), std::move(message), "Got it", nullptr);
}

// --- the pages ---

GalleryPage* BuildIntroPage(Object& layer, const Theme& theme) {
  GalleryPage* page = MakePage(layer, "Pages Page", "Pages", theme);
  Object& root = page->GetObject();
  Object* card = Build::Placed(root, "Card", {0.5f, 0}, {936, 620}, {0, 260});
  card->Transform().SetPivot({0.5f, 0});
  Build::Card(*card, theme);
  // Insets of 48 leave the text 840 by 524 inside the 936 by 620 card.
  Object* body = Build::Stretched(*card, "Body", 48, 48, 48, 48);
  Build::LabelOn(*body,
                 "One page shows at a time. The next one fades in over it and takes taps only once it is "
                 "fully there. Overlays queue up above the page, behind a cover.",
                 TextRole::Body, theme, TextAlignment::UpperLeft);

  // A button is 144 high, so a step of 168 leaves 24 between two. The three start at 940, 1108 and
  // 1276, the first of them 60 below the card, which ends at 880.
  const float x0 = 0, gap = 168;
  // Captures by reference, which holds because it is called only while this function runs. The
  // click actions passed in outlive the function and so must not refer to its locals.
  auto overlayButton = [&](const std::string& name, const std::string& label, ButtonStyle style, float y,
                           std::function<void()> action) {
    Button* b = Build::MakeButton(root, name, label, style, theme, {0.5f, 0}, {720, 144}, {x0, y});
    b->GetObject().Transform().SetPivot({0.5f, 0});
    b->OnClick.AddListener(std::move(action));
  };
  overlayButton("Open Dialog", "Open a dialog", ButtonStyle::Secondary, 940, [] {
    ShowOverlay(GalleryOverlayId::Dialog,
                std::make_shared<MessageDialogData>(
                    "Leave the game?", "Your game is kept and can be resumed from the start page.", "Leave",
                    [] { ShowPage(GalleryPageId::Pages); }, "Stay", nullptr, std::nullopt, nullptr));
  });
  // Both requests are made in the same click; the second is queued while the first is still to be
  // dismissed.
  overlayButton("Queue Two", "Queue two dialogs", ButtonStyle::Secondary, 940 + gap, [] {
    ShowOverlay(GalleryOverlayId::Dialog, Dialog("First", "The second waits in the queue."));
    ShowOverlay(GalleryOverlayId::Dialog, Dialog("Second", "Shown when the first was dismissed."));
  });
  overlayButton("Open Options", "Options overlay", ButtonStyle::Secondary, 940 + 2 * gap,
                [] { ShowOverlay(GalleryOverlayId::Options); });
  NavButton(root, "Next", "Controls", ButtonStyle::Primary, theme, 0, [] { ShowPage(GalleryPageId::Controls); });
  return page;
}

// Lays its rows out from top to bottom with y as a running cursor: each block places its controls
// at y and then moves it on, so a block put in or taken out shifts those after it. The popups
// layer is needed for the number display alone.
GalleryPage* BuildControlsPage(Object& layer, Object& popups, const Theme& theme) {
  GalleryPage* page = MakePage(layer, "Controls Page", "Controls", theme);
  Object& root = page->GetObject();
  const float left = 72;
  float y = 250;
  // A 144 high control leaves 46 free before the next row. The rows start at 250, 440, 630, 820,
  // 1030, 1220 and 1410; the carousel adds 20 more.
  const float row = 190;

  // Slide toggle.
  Caption(root, "Captions", theme, {0, 0}, {460, 144}, {left, y});
  // The track is 110 high beside a 144 high caption, so 17 more on top centres it: (144 - 110) /
  // 2.
  Object* track = Build::Placed(root, "Slide Toggle", {0, 0}, {220, 110}, {700, y + 17});
  auto* trackImage = track->AddComponent<Image>();
  trackImage->SetColor(theme.Colors.SurfaceRaised);
  trackImage->SetCornerRadius(55);
  auto* selectable = track->AddComponent<Selectable>();
  selectable->SetTargetGraphic(trackImage);
  Object* fillObject = Build::Stretched(*track, "Fill");
  auto* fill = fillObject->AddComponent<Image>();
  fill->SetColor(theme.Colors.Accent);
  fill->SetCornerRadius(55);
  fill->SetFillMethod(FillMethod::Horizontal);
  // Fill and knob let the pointer through, so a tap anywhere on the control lands on the track,
  // which carries the Selectable.
  fill->SetRaycastTarget(false);
  // The knob travels inside an inset area, so at both ends it stays on the track.
  Object* slideArea = Build::Stretched(*track, "Handle Area", 55, 0, 55, 0);
  // The insets leave 110 of the 220 wide track for the knob's centre. At the left end the centre
  // is at 55 and the knob covers 7 to 103; at the right end it is at 165 and covers 117 to 213, so
  // 7 stays free at either side.
  Object* knob = Build::Placed(*slideArea, "Knob", {0, 0.5f}, {96, 96});
  knob->Transform().SetPivot({0.5f, 0.5f});
  auto* knobImage = knob->AddComponent<Image>();
  knobImage->SetColor(theme.Colors.Text);
  knobImage->SetCornerRadius(48);
  knobImage->SetRaycastTarget(false);
  track->AddComponent<SlideToggle>(&knob->Transform(), fill, true);
  y += row;

  // Radio pair of simple toggle buttons.
  Caption(root, "Board", theme, {0, 0}, {300, 144}, {left, y});
  SimpleToggleButtonLook look;
  // Ink labels on both looks: amber when chosen, pale steel when not.
  look.OffColor = Color::FromHex(0x9fb3cf);
  look.OnColor = theme.Colors.Accent;
  // Filled completely before any listener is added: the first button's listener needs the pointer
  // to the second, which would still be null in a single loop.
  SimpleToggleButton* radios[2] = {};
  const char* names[2] = {"Classic", "Modern"};
  for (int i = 0; i < 2; ++i) {
    // The buttons cover 400 to 660 and 690 to 950, with 30 between them.
    Button* b = Build::MakeButton(root, std::string(names[i]) + " Board", names[i], ButtonStyle::Primary, theme, {0, 0},
                                  {260, 144}, {400 + 290.0f * i, y});
    radios[i] = b->GetObject().AddComponent<SimpleToggleButton>(look, nullptr, i == 0, false);
  }
  // The other goes off when one is chosen.
  for (int i = 0; i < 2; ++i) {
    SimpleToggleButton* self = radios[i];
    SimpleToggleButton* other = radios[1 - i];
    // The pointers are captured by value because self and other end with each loop pass. A click
    // that leaves its own button off doesn't touch the other one.
    radios[i]->GetObject().GetComponent<Button>()->OnClick.AddListener([self, other] {
      if (self->IsOn()) other->SetIsOn(false);
    });
  }
  y += row;

  // Picture-swap toggle.
  Caption(root, "Sounds", theme, {0, 0}, {460, 144}, {left, y});
  Object* bell = Build::Placed(root, "Bell Toggle", {0, 0}, {144, 144}, {760, y});
  auto* bellImage = bell->AddComponent<Image>();
  bellImage->SetPreserveAspect(true);
  bell->AddComponent<Selectable>()->SetTargetGraphic(bellImage);
  // The picture for on comes first, then the one for off.
  bell->AddComponent<Snippets::ImageSwapToggle>(bellImage, Sprite::Svg("gallery-bell-on", BellOn),
                                                Sprite::Svg("gallery-bell-off", BellOff), true);
  y += row;

  // Carousel of three panels.
  Object* view = Build::Placed(root, "Cycler", {0.5f, 0}, {600, 160}, {0, y});
  view->Transform().SetPivot({0.5f, 0});
  // Clips the panels to the 600 by 160 window, so those moved out of it don't show over the arrow
  // buttons.
  view->AddComponent<RectMask>();
  Object* content = Build::Stretched(*view, "Content");
  const char* difficulties[3] = {"Easy", "Normal", "Hard"};
  for (const char* d : difficulties) {
    Object* panel = Build::Stretched(*content, d);
    Build::Card(*panel, theme)->SetShadow({0, 0, 0, 0}, 0);
    Build::LabelOn(*panel, d, TextRole::Heading, theme);
  }
  // The arrows fill the space beside the carousel: on a 1080 wide page this one covers 72 to 216,
  // the view 240 to 840 and the next one 864 to 1008, which leaves 24 on each side.
  Button* prev = Build::MakeButton(root, "Previous", "<", ButtonStyle::Quiet, theme, {0, 0}, {144, 160}, {left, y});
  Button* next = Build::MakeButton(root, "Next Choice", ">", ButtonStyle::Quiet, theme, {1, 0}, {144, 160},
                                   {-left, y});
  next->GetObject().Transform().SetPivot({1, 0});
  // The cycler gets the content whose children are the choices, so the panels have to be under it
  // by now.
  view->AddComponent<SelectionCycler>(prev, next, &content->Transform(), false);
  y += row + 20;

  // Slider with labels.
  Object* sliderRow = Build::Placed(root, "Volume", {0.5f, 0}, {936, 150}, {0, y});
  sliderRow->Transform().SetPivot({0.5f, 0});
  Text* label = Caption(*sliderRow, "Volume", theme, {0, 0}, {260, 60}, {0, 0});
  Text* current = Caption(*sliderRow, "Current", theme, {1, 0}, {160, 60}, {0, 0});
  // Pivot and anchor are the same corner here and for the two end labels, so an offset of zero
  // puts each text flush into its corner of the row.
  current->GetObject().Transform().SetPivot({1, 0});
  current->SetAlignment(TextAlignment::MiddleRight);
  current->SetColor(theme.Colors.Text);
  Text* min = Caption(*sliderRow, "Min", theme, {0, 1}, {120, 50}, {0, 0});
  min->GetObject().Transform().SetPivot({0, 1});
  Text* max = Caption(*sliderRow, "Max", theme, {1, 1}, {120, 50}, {0, 0});
  max->GetObject().Transform().SetPivot({1, 1});
  max->SetAlignment(TextAlignment::MiddleRight);
  Object* sliderObject = Build::Placed(*sliderRow, "Slider", {0.5f, 0.5f}, {936, 48}, {0, 10});
  auto* trackBack = sliderObject->AddComponent<Image>();
  trackBack->SetColor(theme.Colors.SurfaceRaised);
  trackBack->SetCornerRadius(24);
  auto* slider = sliderObject->AddComponent<Slider>();
  Object* fillArea = Build::Stretched(*sliderObject, "Fill Area");
  Object* sliderFill = Build::Stretched(*fillArea, "Fill");
  auto* sliderFillImage = sliderFill->AddComponent<Image>();
  sliderFillImage->SetColor(theme.Colors.Accent);
  sliderFillImage->SetCornerRadius(24);
  // The fill lies over the track and lets the pointer through to it; the handle keeps catching it.
  sliderFillImage->SetRaycastTarget(false);
  Object* handleArea = Build::Stretched(*sliderObject, "Handle Area");
  // At 72 on a 48 high track the handle stands out by 12 above and below.
  Object* handle = Build::Placed(*handleArea, "Handle", {0, 0.5f}, {72, 72});
  auto* handleImage = handle->AddComponent<Image>();
  handleImage->SetColor(theme.Colors.Text);
  handleImage->SetCornerRadius(36);
  slider->SetFillRect(&sliderFill->Transform());
  slider->SetHandleRect(&handle->Transform());
  slider->SetTargetGraphic(handleImage);
  // Range and whole-number mode go in before the value, so that 7 is taken against 0 to 10.
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(7);
  // Added last, when the slider has its range and value and all four labels exist.
  sliderRow->AddComponent<SliderWithLabels>(slider, label, current, min, max);
  y += row;

  // Number display with its wheel.
  Caption(root, "Thieves to catch", theme, {0, 0}, {520, 144}, {left, y});
  // The popups layer goes in beside the page because it is a later sibling of the page and overlay
  // layers, so what is put there lies over both.
  SpinnableNumberDisplay::Create(root, popups, theme, 1, 6, 3, true, {0, 0}, {700, y});
  y += row;

  // Touch-sized drop-down.
  Caption(root, "Language", theme, {0, 0}, {300, 144}, {left, y});
  Object* choice = Build::Placed(root, "Language Choice", {0, 0}, {520, 144}, {400, y});
  auto* choiceImage = choice->AddComponent<Image>();
  choiceImage->SetColor(theme.Colors.SurfaceRaised);
  choiceImage->SetCornerRadius(theme.ButtonRadius);
  auto* dropdown = choice->AddComponent<Dropdown>();
  Text* captionText = Build::Label(*choice, "Caption", "", TextRole::Body, theme);
  dropdown->SetCaptionText(captionText);
  dropdown->AddOptions(std::vector<std::string>{"English", "Deutsch", "Français", "Español"});
  // No template of our own yet: the drop-down's touch-sized default stands in.
  choice->AddComponent<MobileDropdown>(nullptr, nullptr, nullptr);
  // The caption label was built empty and the options came after it; this writes the current
  // option into it.
  dropdown->RefreshShownValue();

  NavButton(root, "Back", "Pages", ButtonStyle::Secondary, theme, -240, [] { ShowPage(GalleryPageId::Pages); });
  NavButton(root, "Next", "Unlock", ButtonStyle::Primary, theme, 240, [] { ShowPage(GalleryPageId::Unlock); });
  return page;
}

// Wires a handle and a goal that refer to each other: the goal is built first and passed to the
// source, then the source is stored in the goal. The key's copy travels from the lower end of the
// track up to the lock.
GalleryPage* BuildUnlockPage(Object& layer, const Theme& theme) {
  GalleryPage* page = MakePage(layer, "Unlock Page", "Drag to unlock", theme);
  Object& root = page->GetObject();
  Caption(root, "Drag the key up onto the lock.", theme, {0.5f, 0}, {936, 80}, {0, 230})
      ->SetAlignment(TextAlignment::MiddleCenter);

  Object* lock = Build::Placed(root, "Lock", {0.5f, 0}, {300, 300}, {0, 340});
  lock->Transform().SetPivot({0.5f, 0});
  auto* lockImage = lock->AddComponent<Image>();
  lockImage->SetColor(theme.Colors.Secondary);
  lockImage->SetCornerRadius(150);
  Build::Label(*lock, "Label", "Unlock", TextRole::Heading, theme);
  auto* target = lock->AddComponent<DragUnlockTarget>();
  // Colours not set here keep the block's defaults.
  ColorBlock colors;
  colors.Pressed = {0.4f, 1, 0.5f, 1};
  colors.Disabled = {0.7f, 0.7f, 0.7f, 0.6f};
  // This is also the delay before Unlocked is raised, since the target waits for one fade: the
  // dialog is requested about 0.3 seconds after the drop.
  colors.FadeDuration = 0.3f;
  target->SetColors(colors);
  target->Unlocked.AddListener([] { ShowOverlay(GalleryOverlayId::Dialog, Dialog("Unlocked", "The turn may begin.")); });

  // The track covers 680 to 1240 and the key 1050 to 1230, so the key rests 10 above the track's
  // lower end, with 10 free at each side as well.
  Object* well = Build::Placed(root, "Track", {0.5f, 0}, {200, 560}, {0, 680});
  well->Transform().SetPivot({0.5f, 0});
  auto* wellImage = well->AddComponent<Image>();
  wellImage->SetColor(theme.Colors.Surface);
  wellImage->SetCornerRadius(100);
  wellImage->SetRaycastTarget(false);
  Object* handle = Build::Placed(root, "Key", {0.5f, 0}, {180, 180}, {0, 1050});
  handle->Transform().SetPivot({0.5f, 0});
  // The source looks for this group to dim the key to half while its copy is being dragged;
  // without it the key would stay at full strength.
  handle->AddComponent<CanvasGroup>();
  auto* keyImage = handle->AddComponent<Image>();
  keyImage->SetPictureBytes("gallery-key", std::make_shared<const std::string>(KeyIcon));
  auto* source = handle->AddComponent<DragUnlockSource>(keyImage, target, &lock->Transform());
  // Replaces the default, which would let the copy rise past the lock. The key's centre is at 1050
  // + 90 = 1140 and the lock's at 340 + 150 = 490, so the copy's centre stays between these
  // heights on the page; x keeps its default and stays at the start.
  source->constrainY = DragConstraint::ConstrainSourceAndTarget;
  target->dragSource = source;

  // Layout helpers: a 16:9 card sized by its ratio, a caption box bounded in width.
  Object* strip = Build::Placed(root, "Helpers", {0.5f, 0}, {936, 160}, {0, 1290});
  strip->Transform().SetPivot({0.5f, 0});
  Object* frame = Build::Placed(*strip, "Ratio Frame", {0, 0}, {400, 160});
  Object* wide = Build::Placed(*frame, "Wide Card", {0, 0}, {100, 100});
  auto* wideCard = Build::Card(*wide, theme);
  wideCard->SetColor(theme.Colors.Secondary);
  auto* ratio = wide->AddComponent<AspectRatioLayoutElement>(16.0f / 9.0f, FitTo::Vertical);
  // The card was placed at 100 by 100 just to exist; here it gets its width from the ratio
  // component and the strip's full height. This happens once, so a later change of the ratio needs
  // another call.
  wide->Transform().SetSize({ratio->PreferredWidth(), 160});
  Build::Label(*wide, "Label", "16:9", TextRole::Caption, theme);
  // The width of 10 is a mere start value, as the fitter at the end sets it from the content.
  Object* box = Build::Placed(*strip, "Bounded Box", {1, 0}, {10, 160});
  box->Transform().SetPivot({1, 0});
  Build::Card(*box, theme)->SetShadow({0, 0, 0, 0}, 0);
  auto* row = box->AddComponent<HorizontalLayoutGroup>();
  // Of the widest box, 480, the side padding takes 72 and leaves 408 for the text.
  row->SetPadding({36, 36, 0, 0});
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetChildForceExpandHeight(true);
  Text* boxText = Build::Label(*box, "Label", "Grows to 480 wide", TextRole::Caption, theme);
  // Without wrapping, the label asks for the width of its whole line, and the box can grow to hold
  // it.
  boxText->SetWrap(false);
  box->AddComponent<MultiAxisContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained, 480.0f);

  NavButton(root, "Back", "Controls", ButtonStyle::Secondary, theme, 0, [] { ShowPage(GalleryPageId::Controls); });
  return page;
}

// --- the overlays ---

Page* BuildPanelOverlay(Object& layer, const std::string& name, const std::string& title, const std::string& text,
                        const Theme& theme, float top, std::vector<std::pair<std::string, std::function<void()>>> buttons,
                        bool raised = false) {
  Object* root = Build::OverlayRoot(layer, name);
  // Buttons start at 400 and step by 168, so the last one ends 44 above the card's lower edge
  // whatever their number. With three the card is 924 high, the buttons start at 400, 568 and 736,
  // and the last ends at 880.
  const float height = 420 + 168.0f * static_cast<float>(buttons.size());
  Object* card = Build::Placed(*root, "Card", {0.5f, 0}, {900, height}, {0, top});
  card->Transform().SetPivot({0.5f, 0});
  Engine::Panel* panel = Build::Card(*card, theme);
  if (raised) {
    // Stacked over another card: set apart by colour and an edge.
    panel->SetColor(theme.Colors.SurfaceRaised);
    // The shadowed card below may have the same colour, so the edge marks where this one begins.
    panel->SetOutline(theme.Colors.Accent, 4);
  }
  Object* heading = Build::Placed(*card, "Title", {0.5f, 0}, {800, 110}, {0, 48});
  heading->Transform().SetPivot({0.5f, 0});
  Build::LabelOn(*heading, title, TextRole::Heading, theme);
  Object* body = Build::Placed(*card, "Body", {0.5f, 0}, {800, 220}, {0, 170});
  body->Transform().SetPivot({0.5f, 0});
  Build::LabelOn(*body, text, TextRole::Body, theme, TextAlignment::UpperCenter);
  float y = 400;
  for (auto& [label, action] : buttons) {
    Button* b = Build::MakeButton(*card, label, label, ButtonStyle::Secondary, theme, {0.5f, 0}, {780, 144}, {0, y});
    b->GetObject().Transform().SetPivot({0.5f, 0});
    b->OnClick.AddListener(action);
    y += 168;
  }
  return root->AddComponent<GalleryPage>();
}

// A plain function, so it can serve directly as the action of each Close button.
void Dismiss() {
  if (OverlayManager* overlays = OverlayManager::Instance()) overlays->DismissOverlay();
}

}  // namespace

Object* BuildFrameworkGallery(Object& parent) {
  const Theme& theme = Theme::Default();
  Object* root = Build::Stretched(parent, "Framework Gallery");
  // The order of these three layers matters: later siblings lie over earlier ones, so overlays
  // cover pages and popups cover both.
  Object* pageLayer = Build::Stretched(*root, "Pages");
  Object* overlayLayer = Build::Stretched(*root, "Overlays");
  Object* popupLayer = Build::Stretched(*root, "Popups");

  // A braced list is evaluated from left to right, so the pages are also created in this order
  // under their layer.
  std::vector<Page*> pages = {BuildIntroPage(*pageLayer, theme), BuildControlsPage(*pageLayer, *popupLayer, theme),
                              BuildUnlockPage(*pageLayer, theme)};

  // Created before the dialog and the panels, so it starts out beneath them in the overlay layer.
  CanvasGroup* cover = Build::Cover(*overlayLayer, theme);
  MessageDialog* dialog = MessageDialog::Create(*overlayLayer, theme);
  // Push and stack capture nothing and find the manager when pressed, as it is added only at the
  // end of this function.
  auto push = [] {
    if (OverlayManager* o = OverlayManager::Instance()) o->PushOverlay(static_cast<int>(GalleryOverlayId::Credits));
  };
  auto stack = [] {
    if (OverlayManager* o = OverlayManager::Instance()) o->StackOverlay(static_cast<int>(GalleryOverlayId::Detail));
  };
  Page* options = BuildPanelOverlay(*overlayLayer, "Options Overlay", "Options",
                                    "Push steps this overlay aside; stack keeps it beneath.", theme, 500,
                                    {{"Push credits", push}, {"Stack a detail", stack}, {"Close", Dismiss}});
  Page* credits = BuildPanelOverlay(*overlayLayer, "Credits Overlay", "Credits",
                                    "Made for the table. Options comes back when this closes.", theme, 560,
                                    {{"Close", Dismiss}});
  // Starts at 1060 while the options card runs from 500 to 1424, so the options' title, text and
  // first button stay in view above it.
  Page* detail = BuildPanelOverlay(*overlayLayer, "Detail Overlay", "Detail",
                                   "Options stays on screen beneath this one.", theme, 1060, {{"Close", Dismiss}}, true);

  // The managers go on last because they take the finished pages and overlays. Pages is the id of
  // the page to begin with.
  root->AddComponent<PageManager>(pages, static_cast<int>(GalleryPageId::Pages));
  root->AddComponent<OverlayManager>(std::vector<Page*>{dialog, options, credits, detail}, cover);
  return root;
}

}  // namespace Quorvane::UI
