/*
 * Builds the hub scene in code: a main page of game tiles, a cover, and the settings, credits and
 * message overlays. BuildHubScene loads the data, puts the screen manager on the root and then
 * makes each part in turn; the builders here create objects, place them in fixed canvas units and
 * hand the controls to a page component. The main page is the exception: HubLayout arranges it at
 * run time and again when the canvas changes size. The screen manager must come before the texts
 * and buttons, and the overlay list must follow HubOverlayId.
 */
#include "hub/HubScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "corescene/SceneStrings.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hub/AppSettingsPage.h"
#include "hub/HubContent.h"
#include "hub/HubCredits.h"
#include "hub/HubMainPage.h"
#include "hub/HubScreenGameButton.h"
#include "hub/HubScreenManager.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTextRich.h"
#include "ui/Build.h"
#include "ui/MessageDialog.h"
#include "ui/OverlayManager.h"
#include "ui/PageManager.h"
#include "ui/SlideToggle.h"
#include "ui/Theme.h"

namespace Quorvane::Hub {

using namespace Engine;
using UI::Build::Placed;
using UI::Build::Stretched;
using UI::TextRole;

namespace {

const UI::Theme& Look() { return UI::Theme::Default(); }

std::string Resource(const std::string& relative) { return Files::Join(Paths::ResourcesFolder(), relative); }

// The text of a key as the first frame shows it, before the localized texts take over.
std::string Tr(const std::string& key) {
  // An empty key gives empty text, and a key asked for before the tables are ready comes back as
  // itself.
  if (key.empty()) return key;
  const Localization* localization = Localization::Instance();
  return localization && localization->IsReady() ? localization->Lookup(key) : key;
}

Button* LocalizedButton(Object& parent, std::string name, const std::string& key, UI::ButtonStyle style,
                        Vector2 anchor, Vector2 size, Vector2 position) {
  Button* button = UI::Build::MakeButton(parent, std::move(name), Tr(key), style, Look(), anchor, size, position);
  // The button is made with the text already looked up; this component then ties the label to the
  // key. It sits on the label's object, which is where BuildAppSettings looks for it when it has
  // to switch it off.
  if (Text* label = UI::Build::ButtonLabel(*button)) UI::LocalizedText::AddTo(label->GetObject(), key);
  return button;
}

// An icon at the left of a button, the label moved beside it.
void AddIcon(Button& button, const std::string& picture, Color color) {
  Object* icon = Placed(button.GetObject(), "Icon", {0, 0.5f}, {72, 72}, {44, 0});
  auto* image = icon->AddComponent<Image>();
  image->SetPicture(Resource(picture));
  image->SetPreserveAspect(true);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  // The label keeps 130 free on the icon's side and 30 on the other, so a 500-wide button leaves
  // 340 for its text.
  if (Text* label = UI::Build::ButtonLabel(button)) label->GetObject().Transform().Stretch(130, 0, 30, 0);
}

// ---- the main page ----

struct Tile {
  // What HubLayout moves for one game. The parts are held as references and tested before use, so
  // a missing one is passed over.
  Ref<Object> Root;
  Ref<Object> Picture;
  Ref<Text> Name;
  Ref<Text> Tagline;
};

// Makes one game's tile: a panel that is also a button, with picture, name and tagline as
// children. The positions given here are placeholders; HubLayout sets the real rectangles and text
// alignment for the canvas's shape.
Tile MakeTile(Object& parent, const HubGameEntry& entry) {
  Object* o = Placed(parent, "Game_" + entry.id, {0.5f, 0}, {936, 270});
  auto* panel = o->AddComponent<Panel>();
  const UI::PanelLook look = Look().Panel();
  panel->SetColor(look.Fill);
  panel->SetRadius(look.Radius);
  panel->SetShadow(look.ShadowColor, look.ShadowBlur, look.ShadowOffset);
  panel->SetOutline(WithAlpha(Look().Colors.Accent, 0.35f), 3);
  auto* button = o->AddComponent<Button>();
  // The button takes its colours from the theme and applies them to the tile's own panel, so the
  // panel must exist first.
  button->SetTargetGraphic(panel);
  button->SetColors(Look().ButtonColors());
  // MakeGameInfo checks here and now whether the game's scene is registered, so the games have to
  // be registered before the hub scene is built.
  o->AddComponent<HubScreenGameButton>(MakeGameInfo(entry));

  Object* picture = Placed(*o, "Picture", {0, 0}, {222, 222});
  auto* image = picture->AddComponent<Image>();
  image->SetPicture(Resource(entry.tile));
  image->SetPreserveAspect(true);
  // The picture and both texts leave touches to the tile beneath them, so the whole tile acts as
  // one button.
  image->SetRaycastTarget(false);

  Object* nameObject = Placed(*o, "Name", {0, 0}, {600, 80});
  auto* name = nameObject->AddComponent<Text>(Tr(entry.nameKey));
  name->SetFontSize(Look().Type.Heading);
  name->SetBold(true);
  name->SetColor(Look().Colors.Text);
  name->SetRaycastTarget(false);
  UI::LocalizedText::AddTo(*nameObject, entry.nameKey);

  Object* taglineObject = Placed(*o, "Tagline", {0, 0}, {600, 120});
  auto* tagline = taglineObject->AddComponent<Text>(Tr(entry.taglineKey));
  tagline->SetFontSize(Look().Type.Caption);
  tagline->SetColor(Look().Colors.TextMuted);
  tagline->SetWrap(true);
  tagline->SetRaycastTarget(false);
  UI::LocalizedText::AddTo(*taglineObject, entry.taglineKey);
  return {o, picture, name, tagline};
}

// Puts an object's top left corner at (x, y) inside its parent, with y growing downwards. Both
// anchors fall on one point, which makes the size delta the full size whatever the parent
// measures. A null object is ignored, so callers can pass on a reference that may be empty.
void PlaceTopLeft(Object* o, float x, float y, float w, float h) {
  if (!o) return;
  RectTransform& t = o->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta({w, h});
  t.SetAnchoredPosition({x, y});
}

// Lays the page out for the canvas's shape whenever that changes: a column of wide tiles in
// portrait, a row of tall ones in landscape.
class HubLayout final : public Component {
 public:
  HubLayout(Canvas* canvas, Object* logo, Object* heading, std::vector<Tile> tiles, Object* settings, Object* website)
      : _canvas(canvas), _logo(logo), _heading(heading), _tiles(std::move(tiles)), _settings(settings),
        _website(website) {}

 protected:
  // The first pass is forced, so the page gets laid out whatever the stored size is; later passes
  // wait for a new canvas size.
  void Start() override { Relayout(true); }
  void Update() override { Relayout(false); }

 private:
  void Relayout(bool force) {
    Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    const Vector2 size = canvas->Size();
    if (!force && size.X == _size.X && size.Y == _size.Y) return;
    _size = size;
    // A square canvas counts as portrait.
    const bool landscape = size.X > size.Y;
    std::vector<Tile*> shown;
    for (Tile& tile : _tiles) {
      // Inactive tiles are left out of the count as well as the placing, so they leave no gap. The
      // pointers go into _tiles, which does not change during the pass.
      if (tile.Root && tile.Root->ActiveSelf()) shown.push_back(&tile);
    }
    const float w = size.X;
    const float h = size.Y;
    if (!landscape) {
      PlaceTopLeft(_logo.Get(), (w - 800) / 2, 90, 800, 203);
      PlaceTopLeft(_heading.Get(), 72, 320, w - 144, 90);
      const float tileH = 270;
      const float gap = 30;
      // The column sits in the middle of the room between the heading and the buttons.
      const float n = static_cast<float>(shown.size());
      // There is one gap fewer than there are tiles, and the max keeps that from going negative
      // when none is shown. Three tiles need 3 * 270 + 2 * 30 = 870.
      const float block = n * tileH + std::max(0.0f, n - 1) * gap;
      // The room runs from 440 down to 280 above the bottom edge. On a canvas 1920 high, three
      // tiles leave 1920 - 280 - 440 - 870 = 330, and half of that puts the column at 605. When
      // the tiles need more than the room, the top stays at 450, clear of the heading, which ends
      // at 410.
      const float top = std::max(450.0f, 440 + (h - 280 - 440 - block) / 2);
      for (size_t i = 0; i < shown.size(); ++i) {
        const float x = (w - 936) / 2;
        PlaceTopLeft(shown[i]->Root.Get(), x, top + static_cast<float>(i) * (tileH + gap), 936, tileH);
        PlaceTopLeft(shown[i]->Picture.Get(), 24, 24, 222, 222);
        // The picture ends at 24 + 222 = 246, so the texts start 30 beyond it and end 30 short of
        // the tile's right edge.
        PlaceTopLeft(Obj(shown[i]->Name), 276, 34, 630, 80);
        PlaceTopLeft(Obj(shown[i]->Tagline), 276, 118, 630, 120);
        Align(*shown[i], TextAlignment::MiddleLeft, TextAlignment::UpperLeft);
      }
      PlaceTopLeft(_settings.Get(), (w - 936) / 2, h - 240, 400, 144);
      // The two buttons line up with the tile column: 400 wide, a gap of 36 and 500 wide make 936.
      PlaceTopLeft(_website.Get(), (w - 936) / 2 + 436, h - 240, 500, 144);
    } else {
      PlaceTopLeft(_logo.Get(), (w - 800) / 2, 60, 800, 203);
      PlaceTopLeft(_heading.Get(), 72, 280, w - 144, 90);
      const float tileW = 720;
      const float tileH = 880;
      const float gap = 60;
      const float n = static_cast<float>(shown.size());
      // Centres the row. Two tiles take 2 * 720 + 60 = 1500, so on a canvas 1920 wide the first
      // starts at 210.
      const float left = (w - (n * tileW + std::max(0.0f, n - 1) * gap)) / 2;
      // The same centring as in portrait, for a single row. At a height of 1700 the spare room is
      // 1700 - 280 - 400 - 880 = 140, which puts the row at 470; with no spare room it stays at
      // 400.
      const float top = std::max(400.0f, 400 + (h - 280 - 400 - tileH) / 2);
      for (size_t i = 0; i < shown.size(); ++i) {
        PlaceTopLeft(shown[i]->Root.Get(), left + static_cast<float>(i) * (tileW + gap), top, tileW, tileH);
        PlaceTopLeft(shown[i]->Picture.Get(), 60, 48, 600, 600);
        PlaceTopLeft(Obj(shown[i]->Name), 40, 680, 640, 90);
        PlaceTopLeft(Obj(shown[i]->Tagline), 50, 780, 620, 150);
        // Here the texts stand under the picture, so they are centred. Both shapes set the
        // alignment, since a canvas can change from one to the other.
        Align(*shown[i], TextAlignment::MiddleCenter, TextAlignment::UpperCenter);
      }
      // The buttons stand either side of the middle, each 20 away from it.
      PlaceTopLeft(_settings.Get(), w / 2 - 620, h - 240, 600, 144);
      PlaceTopLeft(_website.Get(), w / 2 + 20, h - 240, 600, 144);
    }
  }
  static Object* Obj(const Ref<Text>& text) { return text ? &text->GetObject() : nullptr; }
  static void Align(Tile& tile, TextAlignment name, TextAlignment tagline) {
    if (tile.Name) tile.Name->SetAlignment(name);
    if (tile.Tagline) tile.Tagline->SetAlignment(tagline);
  }

  Ref<Canvas> _canvas;
  Ref<Object> _logo;
  Ref<Object> _heading;
  std::vector<Tile> _tiles;
  Ref<Object> _settings;
  Ref<Object> _website;
  // The canvas size of the last layout, compared on each Update to tell whether a new one is due.
  Vector2 _size{0, 0};
};

// Builds the page and its layout component. The root must already carry its HubScreenManager,
// because the button handlers are bound to the one found here.
Page::HubMainPage* BuildMainPage(Object& root, Canvas* canvas, const HubCatalog& catalog) {
  Object* pageObject = UI::Build::OverlayRoot(root, "HubMainPage");
  auto* page = pageObject->AddComponent<Page::HubMainPage>();

  Object* logo = Placed(*pageObject, "Logo", {0, 0}, {800, 203});
  auto* logoImage = logo->AddComponent<Image>();
  logoImage->SetPicture(Resource("hub/pictures/logo.svg"));
  logoImage->SetPreserveAspect(true);
  logoImage->SetRaycastTarget(false);

  Object* headingHolder = Placed(*pageObject, "Heading", {0, 0}, {936, 90});
  Text* heading = UI::Build::LabelOn(*headingHolder, Tr("HUB_CHOOSE_GAME"), TextRole::Heading, Look());
  heading->SetColor(Look().Colors.Text);
  UI::LocalizedText::AddTo(*headingHolder, "HUB_CHOOSE_GAME");

  Object* games = Stretched(*pageObject, "Games");
  std::vector<Tile> tiles;
  // Tiles keep the catalog's order, which is also their order on the page. An empty catalog gives
  // a page with no tiles.
  for (const HubGameEntry& entry : catalog.games) tiles.push_back(MakeTile(*games, entry));

  HubScreenManager* manager = root.GetComponent<HubScreenManager>();
  Button* settings = LocalizedButton(*pageObject, "SettingsButton", "HUB_BUTTON_SETTINGS", UI::ButtonStyle::Secondary,
                                     {0, 0}, {444, 144}, {0, 0});
  AddIcon(*settings, "core/pictures/icon_settings.svg", Look().Colors.OnSecondary);
  settings->OnClick.AddListener([manager] {
    // The captured pointer is only compared, not followed. The call goes through the current
    // instance, and only if that is still the manager this page was built with, so a handler that
    // outlives its manager does nothing.
    if (HubScreenManager* m = HubScreenManager::Instance(); m && m == manager) m->ShowAppSettings();
  });
  Button* website = LocalizedButton(*pageObject, "WebsiteButton", "HUB_BUTTON_WEBSITE", UI::ButtonStyle::Quiet,
                                    {0, 0}, {444, 144}, {0, 0});
  AddIcon(*website, "core/pictures/icon_web.svg", Look().Colors.Text);
  if (Text* label = UI::Build::ButtonLabel(*website)) {
    label->SetFontSize(Look().Type.Caption);
    label->SetWrap(true);
  }
  website->OnClick.AddListener([manager] {
    if (HubScreenManager* m = HubScreenManager::Instance(); m && m == manager) m->GoToWebsite();
  });

  // Added last, when all it moves exists. It takes over the tile list, so the local one must not
  // be used after this.
  pageObject->AddComponent<HubLayout>(canvas, logo, headingHolder, std::move(tiles), &settings->GetObject(),
                                      &website->GetObject());
  return page;
}

// ---- app settings ----

Text* SectionHeading(Object& card, std::string name, const std::string& key, float y) {
  // The position is the centre of the box, to suit the centred pivot set next: for y = 170 the
  // centre is (480, 202), and the box runs from 60 to 900 across and from 170 to 234 down.
  Object* o = Placed(card, std::move(name), {0, 0}, {840, 64}, {60 + 420, y + 32});
  o->Transform().SetPivot({0.5f, 0.5f});
  Text* text = UI::Build::LabelOn(*o, Tr(key), TextRole::Body, Look(), TextAlignment::MiddleLeft);
  text->SetBold(true);
  text->SetColor(Look().Colors.Accent);
  UI::LocalizedText::AddTo(*o, key);
  return text;
}

Object* TopLeft(Object& parent, std::string name, float x, float y, float w, float h) {
  Object* o = Object::Create(std::move(name), &parent);
  PlaceTopLeft(o, x, y, w, h);
  return o;
}

// Makes a text at a fixed place on a card. With localized false, the key is shown as it stands and
// nothing ties the text to the language, which suits a field that a page writes itself.
Text* TopLeftText(Object& parent, std::string name, const std::string& key, TextRole role, float x, float y, float w,
                  float h, TextAlignment alignment, bool localized = true) {
  Object* o = TopLeft(parent, std::move(name), x, y, w, h);
  Text* text = UI::Build::LabelOn(*o, localized ? Tr(key) : key, role, Look(), alignment);
  if (localized) UI::LocalizedText::AddTo(*o, key);
  return text;
}

// Builds a slider from a track, a fill and a handle. The track and the two areas start at 30 and
// are 780 wide, so fill and handle run over the same stretch as the visible bar. The corner radii
// are half the heights: 12 of 24 gives the bar round ends, and 40 of 80 makes the handle a circle.
Slider* MakeSlider(Object& parent, std::string name, float y) {
  Object* o = TopLeft(parent, std::move(name), 60, y, 840, 120);
  o->AddComponent<Image>()->SetColor({0, 0, 0, 0});  // the whole height takes touches
  auto* slider = o->AddComponent<Slider>();
  Object* track = TopLeft(*o, "Track", 30, 48, 780, 24);
  auto* trackImage = track->AddComponent<Image>();
  trackImage->SetColor(Look().Colors.SurfaceRaised);
  trackImage->SetCornerRadius(12);
  trackImage->SetRaycastTarget(false);
  Object* fillArea = TopLeft(*o, "FillArea", 30, 48, 780, 24);
  Object* fill = Object::Create("Fill", fillArea);
  fill->Transform().Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->SetColor(Look().Colors.Accent);
  fillImage->SetCornerRadius(12);
  fillImage->SetRaycastTarget(false);
  Object* handleArea = TopLeft(*o, "HandleArea", 30, 0, 780, 120);
  Object* handle = Object::Create("Handle", handleArea);
  handle->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  handle->Transform().SetSizeDelta({80, 80});
  auto* handleImage = handle->AddComponent<Image>();
  handleImage->SetColor(Look().Colors.Text);
  handleImage->SetCornerRadius(40);
  handleImage->SetShadow(Look().Colors.Shadow, 12, {0, 4});
  // The children leave touches to the slider's own clear image, so a press on the handle and one
  // beside it arrive at the same object.
  handleImage->SetRaycastTarget(false);
  slider->SetFillRect(&fill->Transform());
  slider->SetHandleRect(&handle->Transform());
  // The page prints the value directly as a percentage, so this range and
  // AppSettingsPage::ShowValues belong together.
  slider->SetRange(0, 100);
  return slider;
}

// Builds an on/off switch: a rounded track, an accent fill over it and a round knob. The track's
// image is the one part that takes touches. The knob is 88 high in a track of 104, which leaves 8
// above and below.
UI::SlideToggle* MakeSwitch(Object& parent, std::string name, float x, float y) {
  Object* track = TopLeft(parent, std::move(name), x, y, 200, 104);
  auto* background = track->AddComponent<Image>();
  background->SetColor(Look().Colors.SurfaceRaised);
  background->SetCornerRadius(52);
  track->AddComponent<Selectable>()->SetTargetGraphic(background);
  Object* fillObject = Stretched(*track, "Fill");
  auto* fill = fillObject->AddComponent<Image>();
  fill->SetColor(Look().Colors.Accent);
  fill->SetCornerRadius(52);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  Object* knob = Placed(*track, "Knob", {0, 0.5f}, {88, 88});
  auto* knobImage = knob->AddComponent<Image>();
  knobImage->SetColor(Look().Colors.Text);
  knobImage->SetCornerRadius(44);
  knobImage->SetRaycastTarget(false);
  // The toggle comes last because it is given the knob and the fill to work on.
  return track->AddComponent<UI::SlideToggle>(&knob->Transform(), fill);
}

Object* MakeCardHolder(Object& overlay, std::string name, Vector2 size) {
  Object* card = Placed(overlay, std::move(name), {0.5f, 0.5f}, size);
  UI::Build::Card(*card, Look());
  // A card catches taps so they do not reach the cover beneath.
  return card;
}

// Builds the settings card and gives its controls to AppSettingsPage. The rows sit at fixed
// heights on a card of 960 by 1700, in a column from 60 to 900, so making one row taller means
// moving those below it by hand.
Page::AppSettingsPage* BuildAppSettings(Object& root) {
  Object* overlay = UI::Build::OverlayRoot(root, "AppSettings");
  Object* card = MakeCardHolder(*overlay, "Card", {960, 1700});

  TopLeftText(*card, "Title", "SETTINGS_TITLE", TextRole::Title, 60, 40, 840, 100, TextAlignment::MiddleCenter);
  SectionHeading(*card, "GeneralHeading", "HUB_SETTINGS_GENERAL_HEADING", 170);
  TopLeftText(*card, "LanguageLabel", "SETTINGS_LANGUAGE", TextRole::Caption, 60, 240, 840, 56,
              TextAlignment::MiddleLeft)
      ->SetColor(Look().Colors.TextMuted);

  Object* dropdownObject = TopLeft(*card, "LanguageDropdown", 60, 300, 840, 144);
  auto* dropdownBackground = dropdownObject->AddComponent<Image>();
  dropdownBackground->SetColor(Look().Colors.SurfaceRaised);
  dropdownBackground->SetCornerRadius(Look().ButtonRadius);
  auto* dropdown = dropdownObject->AddComponent<Dropdown>();
  dropdown->SetTargetGraphic(dropdownBackground);
  Object* caption = Object::Create("Caption", dropdownObject);
  // The caption stops 120 short of the right edge, the width of the arrow's box.
  caption->Transform().Stretch(48, 0, 120, 0);
  auto* captionText = caption->AddComponent<Text>();
  captionText->SetFontSize(Look().Type.Body);
  captionText->SetColor(Look().Colors.Text);
  captionText->SetAlignment(TextAlignment::MiddleLeft);
  captionText->SetWrap(false);
  Object* arrow = Placed(*dropdownObject, "Arrow", {1, 0.5f}, {120, 120});
  auto* arrowText = arrow->AddComponent<Text>("\xE2\x96\xBE");  // a small down-pointing triangle
  arrowText->SetFontSize(56);
  arrowText->SetColor(Look().Colors.Accent);
  arrowText->SetAlignment(TextAlignment::MiddleCenter);
  dropdown->SetCaptionText(captionText);
  dropdown->SetItemHeight(Look().TouchTarget);

  TopLeftText(*card, "CaptionsLabel", "SETTINGS_CLOSED_CAPTIONS", TextRole::Body, 60, 470, 600, 104,
              TextAlignment::MiddleLeft);
  // The switch is 200 wide, so starting at 700 it ends at 900, the column's right edge.
  UI::SlideToggle* captions = MakeSwitch(*card, "CaptionsSwitch", 700, 470);

  SectionHeading(*card, "AudioHeading", "HUB_SETTINGS_AUDIO_HEADING", 620);
  TopLeftText(*card, "MusicLabel", "SETTINGS_MUSIC_VOLUME", TextRole::Body, 60, 700, 640, 64, TextAlignment::MiddleLeft);
  // Starts empty and outside localization, because AppSettingsPage writes the number and its
  // wording itself.
  Text* musicValue =
      TopLeftText(*card, "MusicValue", "", TextRole::Body, 700, 700, 200, 64, TextAlignment::MiddleRight, false);
  musicValue->SetColor(Look().Colors.Accent);
  // The slider begins where the label row ends, at 700 + 64. The effects slider keeps the same
  // distance from its own label.
  Slider* music = MakeSlider(*card, "MusicSlider", 764);
  TopLeftText(*card, "EffectsLabel", "SETTINGS_SFX_VOLUME", TextRole::Body, 60, 900, 640, 64, TextAlignment::MiddleLeft);
  Text* effectsValue =
      TopLeftText(*card, "EffectsValue", "", TextRole::Body, 700, 900, 200, 64, TextAlignment::MiddleRight, false);
  effectsValue->SetColor(Look().Colors.Accent);
  Slider* effects = MakeSlider(*card, "EffectsSlider", 964);

  Button* credits = LocalizedButton(*card, "CreditsButton", "HUB_SETTINGS_CREDITS", UI::ButtonStyle::Quiet, {0, 0},
                                    {840, 144}, {0, 0});
  // LocalizedButton places by anchor, so the buttons on this card are made at the origin and then
  // moved to their corner.
  PlaceTopLeft(&credits->GetObject(), 60, 1120, 840, 144);
  AddIcon(*credits, "core/pictures/icon_info.svg", Look().Colors.Text);

  Object* versionObject = TopLeft(*card, "Version", 60, 1280, 840, 56);
  auto* version = versionObject->AddComponent<RichText>();
  version->SetFontSize(Look().Type.Minimum);
  version->SetColor(Look().Colors.TextMuted);
  version->SetAlignment(TextAlignment::MiddleCenter);

  Object* exitSection = TopLeft(*card, "ExitAppSection", 60, 1350, 840, 120);
  Button* quit = LocalizedButton(*exitSection, "QuitButton", "SETTINGS_QUIT_APP", UI::ButtonStyle::Quiet, {0, 0},
                                 {840, 120}, {0, 0});
  // The button's position is relative to the section, so it fills it; the section alone decides
  // where the row stands on the card.
  PlaceTopLeft(&quit->GetObject(), 0, 0, 840, 120);
  if (Text* label = UI::Build::ButtonLabel(*quit)) label->SetColor(Look().Colors.Danger);

  Button* reset = LocalizedButton(*card, "ResetButton", "LABEL_BUTTON_CLOSE", UI::ButtonStyle::Secondary, {0, 0},
                                  {408, 144}, {0, 0});
  PlaceTopLeft(&reset->GetObject(), 60, 1516, 408, 144);
  // The base writes this label itself (reset or close), so no key drives it.
  if (Text* label = UI::Build::ButtonLabel(*reset)) {
    if (auto* l = label->GetObject().GetComponent<UI::LocalizedText>()) l->SetEnabled(false);
  }
  Button* save = LocalizedButton(*card, "SaveButton", "LABEL_BUTTON_SAVE", UI::ButtonStyle::Primary, {0, 0},
                                 {408, 144}, {0, 0});
  // Two buttons of 408 with 24 between them fill the 840 column: 60 to 468, then 492 to 900.
  PlaceTopLeft(&save->GetObject(), 492, 1516, 408, 144);

  // The quit confirmation covers the card while it asks.
  Object* confirm = Stretched(*card, "ExitConfirm");
  auto* confirmPanel = confirm->AddComponent<Panel>();
  confirmPanel->SetColor(Look().Colors.Background);
  confirmPanel->SetRadius(Look().PanelRadius);
  confirmPanel->SetOutline(Look().Colors.Danger, 4);
  TopLeftText(*confirm, "Title", "QUIT_CONFIRM_TITLE", TextRole::Heading, 60, 500, 840, 100, TextAlignment::MiddleCenter);
  Text* message = TopLeftText(*confirm, "Message", "QUIT_CONFIRM_MESSAGE", TextRole::Body, 60, 620, 840, 240,
                              TextAlignment::UpperCenter);
  message->SetWrap(true);
  Button* cancel = LocalizedButton(*confirm, "CancelButton", "LABEL_BUTTON_CANCEL", UI::ButtonStyle::Secondary,
                                   {0, 0}, {408, 144}, {0, 0});
  PlaceTopLeft(&cancel->GetObject(), 60, 920, 408, 144);
  Button* confirmQuit = LocalizedButton(*confirm, "QuitButton", "LABEL_BUTTON_QUIT", UI::ButtonStyle::Danger, {0, 0},
                                        {408, 144}, {0, 0});
  PlaceTopLeft(&confirmQuit->GetObject(), 492, 920, 408, 144);
  // Hidden only after its contents are built. The page receives it below as ExitConfirmDialog.
  confirm->SetActive(false);

  // The shared base knows these controls by role. The credits button and the two readouts belong
  // to the hub's page alone and are passed beside them.
  UI::AppSettingsParts parts;
  parts.LanguageDropdown = dropdown;
  parts.ClosedCaptionToggle = captions;
  parts.SaveButton = save;
  parts.ResetButton = reset;
  parts.ExitAppSection = exitSection;
  parts.ExitAppButton = quit;
  parts.ExitConfirmDialog = confirm;
  parts.ConfirmExitButton = confirmQuit;
  parts.CancelExitButton = cancel;
  parts.VersionField = version;
  parts.MusicVolumeSlider = music;
  parts.SoundEffectVolumeSlider = effects;
  return overlay->AddComponent<Page::AppSettingsPage>(parts, credits, musicValue, effectsValue);
}

// ---- credits ----

RichText* Paragraph(Object& content, std::string name, const std::string& key, int size, bool, Color color) {
  // No rectangle is set here: the content's layout group gives each paragraph its width and
  // height.
  Object* o = Object::Create(std::move(name), &content);
  auto* rich = o->AddComponent<RichText>();
  rich->SetFontSize(size);
  rich->SetColor(color);
  rich->SetWrap(true);
  rich->SetAlignment(TextAlignment::UpperLeft);
  rich->SetText(Tr(key));
  // An empty key marks a field that HubCredits fills itself. It gets no localized component, which
  // would otherwise tie the field to a key it does not have.
  if (!key.empty()) {
    auto* localized = UI::LocalizedTextRich::AddTo(*o, key);
    (void)localized;
  }
  return rich;
}

// Builds a scrolling list of paragraphs above a fixed back button. Headings and plain paragraphs
// are tied to their keys here, while the backers, playtesters and open-source fields are made
// empty and handed to HubCredits.
Page::HubCredits* BuildCredits(Object& root, CreditsData data) {
  Object* overlay = UI::Build::OverlayRoot(root, "Credits");
  Object* card = MakeCardHolder(*overlay, "Card", {960, 1760});
  TopLeftText(*card, "Title", "CREDITS_TITLE", TextRole::Title, 60, 36, 840, 100, TextAlignment::MiddleCenter);

  Object* viewport = TopLeft(*card, "Viewport", 40, 160, 880, 1390);
  // A clear image, as on the sliders, lets the whole viewport take touches, so a drag can start
  // between paragraphs too.
  viewport->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  viewport->AddComponent<RectMask>();
  Object* content = Object::Create("Content", viewport);
  // The anchors span the parent's top edge, so with a width delta of 0 the content is as wide as
  // the viewport. The pivot on that edge makes it grow downwards as its height changes.
  content->Transform().SetAnchors({0, 0}, {1, 0});
  content->Transform().SetPivot({0.5f, 0});
  // The height of 2000 is only a start value; the size fitter below replaces it with the height
  // the paragraphs need.
  content->Transform().SetSizeDelta({0, 2000});
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->SetPadding({20, 20, 10, 60});
  layout->SetSpacing(22);
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandWidth(true);
  // Paragraphs fill the width but keep their own height, so spare height is not shared out between
  // them.
  layout->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->SetContent(&content->Transform());
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);

  const UI::Palette& c = Look().Colors;
  const int body = Look().Type.Caption;
  const int heading = Look().Type.Body;
  Paragraph(*content, "About", data.app.aboutKey, body, false, c.Text);
  Paragraph(*content, "TeamHeading", data.app.team.headingKey, heading, true, c.Accent);
  // The index in the name keeps the objects apart, as Team0, Team1 and so on, however many lines
  // the data has.
  for (size_t i = 0; i < data.app.team.lineKeys.size(); ++i) {
    Paragraph(*content, "Team" + std::to_string(i), data.app.team.lineKeys[i], body, false, c.Text);
  }
  Paragraph(*content, "GamesLine", data.app.gamesLineKey, body, false, c.TextMuted);

  // The publisher's lists: their names go into credits.json as given; until then a notice.
  Paragraph(*content, "BackersHeading", data.backers.headingKey, heading, true, c.Accent);
  Paragraph(*content, "BackersThanks", data.backers.thanksKey, body, false, c.Text);
  RichText* backers = Paragraph(*content, "Backers", "", body, false, c.TextMuted);
  Paragraph(*content, "PlaytestersHeading", data.playtesters.headingKey, heading, true, c.Accent);
  Paragraph(*content, "PlaytestersThanks", data.playtesters.thanksKey, body, false, c.Text);
  RichText* playtesters = Paragraph(*content, "Playtesters", "", body, false, c.TextMuted);

  Paragraph(*content, "OpenSourceHeading", data.openSource.headingKey, heading, true, c.Accent);
  RichText* openSource = Paragraph(*content, "OpenSource", "", body, false, c.Text);

  Button* back = LocalizedButton(*card, "BackButton", "LABEL_BUTTON_BACK", UI::ButtonStyle::Primary, {0, 0},
                                 {840, 144}, {0, 0});
  PlaceTopLeft(&back->GetObject(), 60, 1580, 840, 144);
  AddIcon(*back, "core/pictures/icon_back.svg", c.OnAccent);

  Page::HubCreditsParts parts{backers, playtesters, openSource, back};
  // The data is moved away here, so every paragraph that reads a key from it has to be made before
  // this line.
  return overlay->AddComponent<Page::HubCredits>(std::move(data), parts);
}

}  // namespace

// A data file that fails to load does not stop the scene: an empty catalog gives no tiles, and
// empty credits give blank paragraphs. LoadCatalog and LoadCredits have logged the reason by then.
void BuildHubScene(Scene& scene) {
  HubCatalog catalog = LoadCatalog(CatalogFile()).value_or(HubCatalog{});
  CreditsData credits = LoadCredits(CreditsFile()).value_or(CreditsData{});

  Object* root = Object::Create("Hub", scene);
  auto* canvas = root->AddComponent<Canvas>();
  // First, so the core services and the hub's tables are there for every text below.
  root->AddComponent<HubScreenManager>(Core::SceneStrings::FromFolder(Resource("hub/strings"), "Hub"),
                                       PublisherWebsite(catalog));

  Object* background = Stretched(*root, "Background");
  background->AddComponent<Image>()->SetColor(Look().Colors.Background);
  Object* art = Stretched(*background, "Art");
  auto* artImage = art->AddComponent<Image>();
  artImage->SetPicture(Resource("hub/pictures/background.svg"));
  // The art is decoration and takes no touches.
  artImage->SetRaycastTarget(false);

  // The order of creation is the order of the root's children: background, main page, cover, then
  // the overlays, which appear above the cover.
  Page::HubMainPage* main = BuildMainPage(*root, canvas, catalog);
  CanvasGroup* cover = UI::Build::Cover(*root, Look());
  Page::AppSettingsPage* settings = BuildAppSettings(*root);
  Page::HubCredits* creditsPage = BuildCredits(*root, std::move(credits));
  UI::MessageDialog* message = UI::MessageDialog::Create(*root, Look(), "Message");

  root->AddComponent<UI::PageManager>(std::vector<UI::Page*>{main}, 0);
  // The positions in this list are the overlay numbers: settings 0, credits 1 and message 2, as in
  // HubOverlayId. A new overlay needs the same place in both, since PushOverlay is given only the
  // number.
  root->AddComponent<UI::OverlayManager>(std::vector<UI::Page*>{settings, creditsPage, message}, cover);
}

// Only ties the name to the builder; nothing is loaded or created until BuildHubScene is called
// with a scene.
void RegisterHubScene() { SceneManager::Register(HubSceneName, BuildHubScene); }

}  // namespace Quorvane::Hub
