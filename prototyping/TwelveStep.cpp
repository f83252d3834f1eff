/*
 * Runs a falling-price auction for fingers on one screen: two or more hold still, the number
 * blinks away, a hidden price counts down, and a lift buys at the price reached. Create builds the
 * objects and hands them to the component. Begin starts WaitForTouches, which leads through
 * StartAuction and the blink to RunAuction and EndAuction; OnResetButton goes back to waiting.
 * Beside these routines, Update handles layout, finger rings and texts. Both sides share the mode,
 * price and touch count, and mode changes go through SetMode so that buttons and texts follow.
 */
#include "prototyping/TwelveStep.h"

#include <algorithm>
#include <string>

#include "core/AppSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "prototyping/PrototypingGameManager.h"
#include "ui/Build.h"

namespace Quorvane::Prototyping {

using namespace Quorvane::Engine;
namespace Build = Quorvane::UI::Build;

namespace {

// RefreshTexts indexes this by the numeric value of the mode, so the order must match the Mode
// enum.
constexpr const char* ModeKeys[] = {
    "TWELVE_STEP_MODE_WAITING_FOR_TOUCHES",
    "TWELVE_STEP_MODE_AUCTION_COUNTDOWN",
    "TWELVE_STEP_MODE_AUCTION_RUNNING",
    "TWELVE_STEP_MODE_AUCTION_ENDED",
};

}  // namespace

Color TwelveStep::WinnerMarkerColor() { return WithAlpha(UI::Theme::Default().Colors.Accent, 0.55f); }

namespace {

std::string NumberMarkup(int price) { return "<b>" + std::to_string(price) + "</b>"; }

std::string Lookup(const char* key) {
  if (Localization* localization = Localization::Instance()) return localization->Lookup(key);
  return key;
}

// Without a localization service the raw key and the number are shown, for example
// "TWELVE_STEP_BIDDERS 3".
std::string FormatKey(const char* key, int value) {
  if (Localization* localization = Localization::Instance()) return localization->FormatArgs(key, value);
  return std::string(key) + " " + std::to_string(value);
}

// Fingers on the glass now, without touching the page's timing.
int FingersDown() {
  int count = 0;
  for (const Touch& t : Input::Touches()) {
    if (t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled) ++count;
  }
  return count;
}

// For labels whose key stays fixed. Texts that depend on the mode are made with LabelOn instead
// and filled by RefreshTexts.
Text* LocalizedLabel(Object& parent, const char* name, const char* key, UI::TextRole role, const UI::Theme& theme) {
  Text* text = Build::Label(parent, name, key, role, theme);
  UI::LocalizedText::AddTo(text->GetObject(), key);
  return text;
}

Button* LocalizedButton(Object& parent, const char* name, const char* key, UI::ButtonStyle style,
                        const UI::Theme& theme, Vector2 anchor, Vector2 size, Vector2 position) {
  Button* button = Build::MakeButton(parent, name, key, style, theme, anchor, size, position);
  if (Text* label = Build::ButtonLabel(*button)) UI::LocalizedText::AddTo(label->GetObject(), key);
  return button;
}

}  // namespace

// Builds the page below the parent and adds the component last, when the element pointers are
// complete. The places given to the status, hint, card, winner, bidders, reset button and caption
// are only a start, because ApplyLayout sets them again on the first Update. With a null
// backdropSvg the backdrop pointer is left unset, which ApplyLayout checks for.
TwelveStep* TwelveStep::Create(Object& parent, const UI::Theme& theme, std::shared_ptr<const std::string> backdropSvg) {
  Object* root = Build::PageRoot(parent, "TwelveStep", theme);
  Elements e;

  if (backdropSvg) {
    Object* backdrop = Build::Stretched(*root, "Backdrop");
    auto* image = backdrop->AddComponent<Image>();
    image->SetPictureBytes("prototyping/pictures/interstitial.svg", std::move(backdropSvg));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    image->SetColor({1, 1, 1, 0.12f});
    e.Backdrop = backdrop;
  }

  Object* header = Object::Create("Header", root);
  header->Transform().SetAnchors({0, 0}, {1, 0});
  header->Transform().SetPivot({0.5f, 0});
  header->Transform().SetSizeDelta({0, 220});
  const float pad = theme.Spacing.Medium;
  e.BackButton = LocalizedButton(*header, "Back", "LABEL_BUTTON_BACK", UI::ButtonStyle::Secondary, theme,
                                 {0, 0.5f}, {260, UI::Theme::MinimumTouchTarget}, {pad, 0});
  e.HubButton = LocalizedButton(*header, "Hub", "LABEL_BUTTON_HUB", UI::ButtonStyle::Secondary, theme,
                                {1, 0.5f}, {260, UI::Theme::MinimumTouchTarget}, {-pad, 0});
  Object* title = Build::Placed(*header, "Title", {0.5f, 0.5f}, {440, 144});
  LocalizedLabel(*title, "Label", "PROTOTYPING_TITLE", UI::TextRole::Heading, theme);

  Object* status = Build::Placed(*root, "Status", {0.5f, 0}, {960, 90});
  e.Status = Build::LabelOn(*status, ModeKeys[0], UI::TextRole::Heading, theme);
  e.Status->SetColor(theme.Colors.Accent);

  Object* hint = Build::Placed(*root, "Hint", {0.5f, 0}, {960, 300});
  e.Hint = Build::LabelOn(*hint, "", UI::TextRole::Body, theme);
  e.Hint->SetWrap(true);
  e.Hint->SetColor(theme.Colors.TextMuted);

  Object* card = Build::Placed(*root, "NumberCard", {0.5f, 0}, {760, 760});
  Build::Card(*card, theme);
  Object* number = Build::Stretched(*card, "Number");
  // NumberGroup looks this group up, and both the countdown blink and the price reveal fade the
  // number through its alpha. The number must stay a direct child of the card, because ApplyLayout
  // finds the card as its parent.
  number->AddComponent<CanvasGroup>();
  e.NumberText = number->AddComponent<RichText>(NumberMarkup(StartPrice));
  e.NumberText->SetFontSize(440);
  e.NumberText->SetAlignment(TextAlignment::MiddleCenter);
  e.NumberText->SetColor(theme.Colors.Text);

  Object* noWinner = Build::Placed(*card, "NoWinner", {0.5f, 0.5f}, {700, 200}, {0, -80});
  e.NoWinnerText = noWinner->AddComponent<RichText>();
  e.NoWinnerText->SetFontSize(theme.Type.Title + 24);
  e.NoWinnerText->SetAlignment(TextAlignment::MiddleCenter);
  e.NoWinnerText->SetColor(theme.Colors.Text);
  e.NoWinnerText->SetWrap(true);
  Object* detail = Build::Placed(*card, "NoWinnerDetail", {0.5f, 0.5f}, {640, 260}, {0, 130});
  e.NoWinnerDetail = Build::LabelOn(*detail, "", UI::TextRole::Body, theme);
  e.NoWinnerDetail->SetWrap(true);
  e.NoWinnerDetail->SetColor(theme.Colors.TextMuted);

  // Rings over the number (a finger hides it anyway) but under the words and the reset button.
  Object* markers = Build::Stretched(*root, "Markers");
  e.MarkerArea = markers;
  Object* marker = Build::Placed(*markers, "MarkerTemplate", {0, 0}, {220, 220});
  marker->Transform().SetPivot({0.5f, 0.5f});  // centred under the finger
  auto* ring = marker->AddComponent<Image>();
  ring->SetColor(WithAlpha(theme.Colors.Text, 0.3f));
  // Half of the 220 side, which rounds the square into a circle.
  ring->SetCornerRadius(110);
  ring->SetRaycastTarget(false);
  // The template itself stays hidden; UpdateMarkers copies it and switches each copy on.
  marker->SetActive(false);
  e.MarkerTemplate = marker;

  Object* winner = Build::Placed(*root, "Winner", {0.5f, 0}, {960, 110});
  e.WinnerText = Build::LabelOn(*winner, "", UI::TextRole::Heading, theme);
  e.WinnerText->SetColor(theme.Colors.Text);

  Object* bidders = Build::Placed(*root, "Bidders", {0.5f, 0}, {960, 70});
  e.Bidders = Build::LabelOn(*bidders, "", UI::TextRole::Caption, theme);
  e.Bidders->SetColor(theme.Colors.TextMuted);

  e.ResetButton = LocalizedButton(*root, "Reset", "TWELVE_STEP_BUTTON_RESET", UI::ButtonStyle::Primary, theme,
                                  {0.5f, 1}, {720, 168}, {0, -150});

  Object* caption = Build::Placed(*root, "Caption", {0.5f, 1}, {960, 70}, {0, -48});
  e.Caption = Build::LabelOn(*caption, "", UI::TextRole::Caption, theme);
  e.Caption->SetColor(theme.Colors.TextMuted);

  return root->AddComponent<TwelveStep>(e);
}

TwelveStep::TwelveStep(Elements elements) : _elements(elements) {}

void TwelveStep::Awake() {
  Initialize();
  if (Button* reset = _elements.ResetButton) reset->OnClick.AddListener([this] { OnResetButton(); });
  if (Button* back = _elements.BackButton) back->OnClick.AddListener([this] { OnBackButton(); });
  if (Button* hub = _elements.HubButton) hub->OnClick.AddListener([this] { OnReturnToHub(); });
}

void TwelveStep::Configure(UI::PageDataPtr) {}

// Gives the page its waiting look without watching for fingers yet; Begin starts that.
void TwelveStep::Prepare() {
  SetMode(Mode::WaitingForTouches);
  ShowStartNumber();
  SetResetVisible(false);
  RefreshTexts(true);
}

// Starts the live part of the page, and End stops the routines, the blink, the sound and the
// language subscription again. The sleep timeout is put back elsewhere, in
// PrototypingGameManager::OnDestroy.
void TwelveStep::Begin() {
  SetMode(Mode::WaitingForTouches);
  // A play page: bidders hold their fingers still, the screen must not dim under them.
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  // The language is not among the values RefreshTexts compares, so a change of language has to
  // force the refresh.
  _language.Subscribe([this] { RefreshTexts(true); });
  _waiting.Stop();
  _waiting = StartRoutine(WaitForTouches());
}

void TwelveStep::End() {
  _waiting.Stop();
  _auction.Stop();
  if (_blink) _blink->Kill();
  StopAuctionSound();
  _language.Unsubscribe();
}

void TwelveStep::OnDisable() {
  // Routines stop with the page; the sound must not outlive them.
  StopAuctionSound();
  if (_blink) _blink->Kill();
}

// Counts the fingers that are down and moves lastChange to now when one arrives or leaves. A
// lifting finger is not counted but still resets the time: with two fingers resting and a third in
// phase Ended, the result is 2 and lastChange becomes now. Movement alone leaves the time
// untouched, so bidders may slide a little without delaying the start.
int TwelveStep::CountTouches(const std::vector<Touch>& touches, double now, double& lastChange) {
  int count = 0;
  for (const Touch& touch : touches) {
    switch (touch.Phase) {
      case TouchPhase::Began:
        ++count;
        lastChange = now;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        ++count;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        lastChange = now;
        break;
    }
  }
  return count;
}

int TwelveStep::CountTouches() { return CountTouches(Input::Touches(), Time::Now(), _lastTouchChangeTime); }

// Checks once per frame until more than one finger is down and no finger has come or gone for
// _startDelay seconds. If the delay were 2, touches at 10.0 and 11.5 would start the auction at
// about 13.5, and a third finger at 13.0 would push that to 15.0.
Routine TwelveStep::WaitForTouches() {
  SetResetVisible(false);
  while (true) {
    const int count = CountTouches();
    if (count > 1 && Time::Now() - _lastTouchChangeTime >= _startDelay) {
      StartAuction(count);
      co_return;
    }
    co_await NextFrame{};
  }
}

void TwelveStep::StartAuction(int numActiveTouches) {
  // Fixes the number of bidders for the whole round; RunAuction takes a count below it as a lift.
  _auctionTouchCount = numActiveTouches;
  _winningFinger = -1;
  SetMode(Mode::AuctionCountdown);
  CanvasGroup* group = NumberGroup();
  if (!group) return;
  if (_blink) _blink->Kill();
  // The fade runs back and forth as the countdown, and its completion is what starts the auction.
  // By then the number is switched off, so the bidders cannot see the price while it falls.
  _blink = UiTweens::Fade(*group, 0, BlinkStepSeconds)
               ->SetLoops(BlinkLoops, LoopType::PingPong)
               ->SetLink(Life())
               ->OnComplete([this] {
                 if (_elements.NumberText) _elements.NumberText->GetObject().SetActive(false);
                 SetMode(Mode::AuctionRunning);
                 _auction = StartRoutine(RunAuction());
               });
}

// Lowers the price on a timer until a finger lifts or NoWinnerPrice is reached, then ends the
// round and shows the reset button after ResetDelay. The tick interval is drawn once, so the pace
// is even within a round but can differ between rounds.
Routine TwelveStep::RunAuction() {
  _auctionTick = StartPrice;
  _auctionTickInterval = Random::Range(MinTickInterval, MaxTickInterval);
  if (PrototypingGameManager* manager = PrototypingGameManager::Instance()) {
    if (AudioLibrary* library = manager->SoundLibrary()) {
      _soundPlaying = library->PlaySound(AuctionSound, AudioLibrary::VolumeCategory::Effects) > 0;
      _soundLibrary = library;
      // The clips are remembered here so that StopAuctionSound can still stop them when the
      // library is already gone.
      _auctionClips.clear();
      for (const auto& set : library->Categories()) {
        if (set.Category == AuctionSound) _auctionClips = set.Sounds;
      }
    }
  }
  // Touches are not looked at during this wait. A finger lifted in the meantime is noticed only
  // afterwards, when the price has made its first step to one below StartPrice.
  co_await WaitForSeconds(Random::Range(MinFirstWait, MaxFirstWait));

  --_auctionTick;
  double stepStarted = Time::Now();
  while (true) {
    const int count = CountTouches();
    // At most one step is taken per frame, and the timer restarts from now, so a slow frame delays
    // the price instead of skipping values. That lets EndAuction test for NoWinnerPrice with a
    // plain equality.
    if (Time::Now() - stepStarted >= _auctionTickInterval) {
      --_auctionTick;
      stepStarted = Time::Now();
    }
    // With three bidders at the start, one lift gives a count of 2 and ends the loop. When a lift
    // and the step to NoWinnerPrice fall in the same frame, the price decides and nobody wins.
    if (!(_auctionTick > NoWinnerPrice && count >= _auctionTouchCount)) break;
    co_await NextFrame{};
  }

  EndAuction();
  co_await WaitForSeconds(ResetDelay);
  SetResetVisible(true);
}

// Shows the outcome: either the two no-winner texts, with the number left hidden, or the price
// fading in together with the lit ring of the buyer. The sound is stopped before SetMode so that
// the refresh inside it already drops the caption.
void TwelveStep::EndAuction() {
  StopAuctionSound();
  SetMode(Mode::AuctionEnded);
  if (_auctionTick == NoWinnerPrice) {
    if (_elements.NoWinnerText) _elements.NoWinnerText->GetObject().SetActive(true);
    if (_elements.NoWinnerDetail) _elements.NoWinnerDetail->GetObject().SetActive(true);
  } else if (RichText* number = _elements.NumberText) {
    number->GetObject().SetActive(true);
    CanvasGroup* group = NumberGroup();
    // The countdown may leave any alpha behind, so the reveal starts from a known zero.
    group->SetAlpha(0);
    number->SetText(NumberMarkup(_auctionTick));
    UiTweens::Fade(*group, 1, PriceRevealSeconds);
    // The ring of the finger that bought lights up.
    auto it = _markerByFinger.find(_winningFinger);
    if (it != _markerByFinger.end() && it->second) {
      if (auto* image = it->second->GetComponent<Image>()) image->SetColor(WinnerMarkerColor());
    }
  }
  RefreshTexts(true);
  Log::Info("Twelve-step auction ended at {0} with {1} bidders", _auctionTick, _auctionTouchCount);
  // Listeners are called last, when the mode and texts already show the result. They receive
  // NoWinnerPrice when nobody bought.
  AuctionEnded.Invoke(_auctionTick);
}

// Can be called repeatedly, from End, OnDisable, EndAuction and reset alike: the flag lets only
// the first call after a start do the work. RefreshTexts reads the same flag to decide on the
// caption.
void TwelveStep::StopAuctionSound() {
  if (!_soundPlaying) return;
  _soundPlaying = false;
  if (AudioLibrary* library = _soundLibrary.Get()) {
    library->CancelSound(AuctionSound);
  } else {
    // The scene is going and the library went first: stop the clips themselves.
    for (const AudioClipPtr& clip : _auctionClips) {
      if (clip) AudioManager::CancelSFX(clip);
    }
  }
  _auctionClips.clear();
}

void TwelveStep::OnBackButton() { OnReturnToHub(); }

void TwelveStep::OnReturnToHub() {
  if (PrototypingGameManager* manager = PrototypingGameManager::Instance()) {
    manager->ReturnToHub();
  } else {
    Log::Error("No prototype game manager to return to the hub with");
  }
}

// Returns to the waiting state from wherever the round stands. Routines, blink and sound are
// stopped first, so that none of them can change the number or the mode after they have been set
// back. The new WaitForTouches hides the reset button.
void TwelveStep::OnResetButton() {
  _waiting.Stop();
  _auction.Stop();
  if (_blink) _blink->Kill();
  StopAuctionSound();
  SetMode(Mode::WaitingForTouches);
  ShowStartNumber();
  // Goes through _markers and not the finger map, because the map knows only the latest ring of
  // each finger id while older rings are still on the page.
  for (const Ref<Object>& marker : _markers) {
    if (Object* object = marker.Get()) Object::Destroy(object);
  }
  _markers.clear();
  _markerByFinger.clear();
  _winningFinger = -1;
  _waiting = StartRoutine(WaitForTouches());
  RefreshTexts(true);
}

void TwelveStep::SetMode(Mode mode) {
  _mode = mode;
  // A finger held on a header button must not leave the game when it lifts to bid.
  const bool auctionLive = mode == Mode::AuctionCountdown || mode == Mode::AuctionRunning;
  if (_elements.BackButton) _elements.BackButton->SetInteractable(!auctionLive);
  if (_elements.HubButton) _elements.HubButton->SetInteractable(!auctionLive);
  RefreshTexts();
}

void TwelveStep::ShowStartNumber() {
  if (RichText* number = _elements.NumberText) {
    // The price reveal is not kept in a member, so it is found by its target; left running, it
    // would overwrite the alpha set below.
    Tween::KillTweensOf(NumberGroup());
    number->GetObject().SetActive(true);
    NumberGroup()->SetAlpha(1);
    number->SetText(NumberMarkup(StartPrice));
  }
  if (_elements.NoWinnerText) _elements.NoWinnerText->GetObject().SetActive(false);
  if (_elements.NoWinnerDetail) _elements.NoWinnerDetail->GetObject().SetActive(false);
}

void TwelveStep::SetResetVisible(bool visible) {
  if (_elements.ResetButton) _elements.ResetButton->GetObject().SetActive(visible);
}

CanvasGroup* TwelveStep::NumberGroup() const {
  return _elements.NumberText ? _elements.NumberText->GetObject().GetComponent<CanvasGroup>() : nullptr;
}

void TwelveStep::Update() {
  ApplyLayout(Screen::Width() > Screen::Height());
  UpdateMarkers();
  RefreshTexts();
  if (Input::EscapePressed()) OnBackButton();
}

// Gives each new finger a ring, moves it along, and treats a lift according to the mode: while
// waiting the ring disappears, later it fades and stays. Once the auction has ended, new fingers
// get no ring and existing rings stop moving.
void TwelveStep::UpdateMarkers() {
  Object* area = _elements.MarkerArea;
  Object* source = _elements.MarkerTemplate;
  if (!area || !source) return;
  const bool bidding = _mode != Mode::AuctionEnded;
  for (const Touch& touch : Input::Touches()) {
    auto it = _markerByFinger.find(touch.FingerId);
    Object* marker = it != _markerByFinger.end() ? it->second.Get() : nullptr;
    if (touch.Phase == TouchPhase::Began && bidding) {
      // A finger id comes back after a lift: its old ring stays as it was.
      marker = Object::Instantiate(*source, area);
      marker->SetName("Marker");
      marker->AddTag(MarkerTag);
      marker->SetActive(true);
      _markers.emplace_back(marker);
      // Replaces an earlier ring under the same finger id in the map only; the earlier one remains
      // in _markers for the reset to remove.
      _markerByFinger[touch.FingerId] = marker;
    }
    if (!marker) continue;
    if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
      if (_mode == Mode::WaitingForTouches) {
        // Not a bid yet: the ring goes with the finger.
        Object::Destroy(marker);
        // Also drops references that are already empty, so the ring leaves the list whether or not
        // destroying it has cleared its reference.
        std::erase_if(_markers, [marker](const Ref<Object>& m) { return m.Get() == marker || !m; });
        _markerByFinger.erase(touch.FingerId);
        continue;
      }
      // Only the first lift since the countdown began is kept, as the test for a negative value
      // blocks later ones. EndAuction uses it to find the ring to light.
      if (_mode != Mode::WaitingForTouches && _winningFinger < 0) _winningFinger = touch.FingerId;
      if (auto* image = marker->GetComponent<Image>()) image->SetColor(WithAlpha(image->GetColor(), 0.08f));
      continue;
    }
    if (bidding) marker->Transform().SetScreenPosition(touch.Position);
  }
}

// Update calls this every frame, so the values the texts depend on are gathered in a Shown record
// and the work is skipped when it equals the last one. Anything new that affects a text must go
// into that record or be refreshed with force.
void TwelveStep::RefreshTexts(bool force) {
  AppSettings* settings = AppSettings::Instance();
  Shown now;
  now.ShownMode = _mode;
  // While waiting this is the live finger count; from the countdown on it is the fixed number of
  // bidders, so a lift does not change the text.
  now.Fingers = _mode == Mode::WaitingForTouches ? FingersDown() : _auctionTouchCount;
  now.Price = _auctionTick;
  now.Still = now.Fingers > 1;
  now.Captions = settings && settings->UseClosedCaptions() && _soundPlaying;
  if (!force && _shownValid && now == _shown) return;
  _shown = now;
  _shownValid = true;

  const Elements& e = _elements;
  if (e.Status) e.Status->SetText(Lookup(ModeKeys[static_cast<int>(_mode)]));
  std::string hint, bidders, winner;
  switch (_mode) {
    case Mode::WaitingForTouches:
      // No finger gives the instructions, one finger asks for a second, and two or more are told
      // to hold still.
      hint = Lookup(now.Fingers == 0 ? "TWELVE_STEP_INSTRUCTIONS"
                    : now.Fingers == 1 ? "TWELVE_STEP_HINT_NEED_TWO"
                                       : "TWELVE_STEP_HINT_HOLD_STILL");
      if (now.Fingers > 0) bidders = FormatKey("TWELVE_STEP_BIDDERS", now.Fingers);
      break;
    case Mode::AuctionCountdown:
      hint = Lookup("TWELVE_STEP_HINT_HOLD_STILL");
      bidders = FormatKey("TWELVE_STEP_BIDDERS", _auctionTouchCount);
      break;
    case Mode::AuctionRunning:
      hint = Lookup("TWELVE_STEP_LIFT_TO_BUY");
      bidders = FormatKey("TWELVE_STEP_BIDDERS", _auctionTouchCount);
      break;
    case Mode::AuctionEnded:
      bidders = FormatKey("TWELVE_STEP_BIDDERS", _auctionTouchCount);
      // Without a sale the winner text stays empty, and the empty text hides its object below.
      if (_auctionTick != NoWinnerPrice) winner = FormatKey("TWELVE_STEP_WINNER", _auctionTick);
      break;
  }
  if (e.Hint) e.Hint->SetText(hint);
  if (e.Bidders) e.Bidders->SetText(bidders);
  if (e.WinnerText) {
    e.WinnerText->SetText(winner);
    e.WinnerText->GetObject().SetActive(!winner.empty());
  }
  if (e.NoWinnerText) e.NoWinnerText->SetText("<b>" + Lookup("TWELVE_STEP_NO_WINNER") + "</b>");
  if (e.NoWinnerDetail) e.NoWinnerDetail->SetText(FormatKey("TWELVE_STEP_NO_WINNER_DETAIL", NoWinnerPrice));
  if (e.Caption) {
    e.Caption->SetText(now.Captions ? Lookup("CAPTION_PROTOTYPING_AUCTION") : std::string());
    e.Caption->GetObject().SetActive(now.Captions);
  }
}

// Places the blocks for portrait or landscape, measured in units of the nearest canvas above the
// page, or of the default reference size when there is none.
void TwelveStep::ApplyLayout(bool landscape) {
  Vector2 canvas = Canvas::DefaultReference;
  for (Object* o = GetObject().Parent(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>()) {
      canvas = c->Size();
      break;
    }
  }
  // Packs orientation and canvas size into one number so that an unchanged layout costs only a
  // comparison. A portrait canvas of 1080 by 1920 gives 0 + 2160 + 38400000 = 38402160. Widths
  // below 10000 keep the parts from overlapping.
  const int layout = (landscape ? 1 : 0) + 2 * static_cast<int>(canvas.X) + 20000 * static_cast<int>(canvas.Y);
  if (layout == _layout) return;
  _layout = layout;
  auto place = [](Object* o, Vector2 anchor, Vector2 size, Vector2 position) {
    if (o) o->Transform().Place(anchor, size, position);
  };
  auto of = [](Component* c) { return c ? &c->GetObject() : nullptr; };
  Object* card = _elements.NumberText ? _elements.NumberText->GetObject().Parent() : nullptr;
  if (!landscape) {
    // Portrait: one column, the number in the middle, the reset button low, under the thumb.
    place(of(_elements.Status), {0.5f, 0}, {960, 90}, {0, 240});
    place(of(_elements.Hint), {0.5f, 0}, {960, 290}, {0, 330});
    place(card, {0.5f, 0}, {740, 740}, {0, 640});
    place(of(_elements.WinnerText), {0.5f, 0}, {960, 100}, {0, 1396});
    place(of(_elements.Bidders), {0.5f, 0}, {960, 64}, {0, 1504});
    place(of(_elements.ResetButton), {0.5f, 1}, {720, 168}, {0, -150});
    place(of(_elements.Caption), {0.5f, 1}, {960, 70}, {0, -48});
    if (_elements.NumberText) _elements.NumberText->SetFontSize(440);
    if (_elements.Backdrop) _elements.Backdrop->SetActive(true);
  } else {
    // The upright picture would peek out between the halves.
    if (_elements.Backdrop) _elements.Backdrop->SetActive(false);
    // Landscape: the number on the left half, the words and the reset button on the right.
    const float half = canvas.X / 2;
    // The card is a square limited by the height left over and by its half of the width. On a 1920
    // by 1080 canvas, half is 960, so side is min(660, 840) = 660, column is 840, q is 480 and the
    // font size below is 382.
    const float side = std::min(canvas.Y - 420, half - 120);
    const float column = std::min(half - 120, 1200.0f);
    // Offsets from the middle keep each block centred in its half whatever the canvas width.
    const float q = canvas.X / 4;
    place(card, {0.5f, 0.5f}, {side, side}, {-q, 90});
    place(of(_elements.Status), {0.5f, 0}, {column, 90}, {q, 300});
    place(of(_elements.Hint), {0.5f, 0}, {column, 400}, {q, 410});
    place(of(_elements.WinnerText), {0.5f, 0}, {column, 110}, {q, 840});
    place(of(_elements.Bidders), {0.5f, 0}, {column, 70}, {q, 960});
    place(of(_elements.ResetButton), {0.5f, 1}, {std::min(column, 720.0f), 168}, {q, -200});
    place(of(_elements.Caption), {0.5f, 1}, {column, 70}, {q, -90});
    if (_elements.NumberText) _elements.NumberText->SetFontSize(static_cast<int>(side * 0.58f));
  }
}

}  // namespace Quorvane::Prototyping
