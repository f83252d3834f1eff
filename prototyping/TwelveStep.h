#pragma once
// The twelve-step auction: every bidder holds a finger on the glass; once two or more fingers
// have been still for a moment the number blinks, a price falls from 12 step by step, and the
// first bidder to lift a finger buys at the price of that step. At 3 nobody wins.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "localization/LanguageSubscription.h"
#include "ui/Page.h"
#include "ui/Theme.h"

namespace Quorvane::Prototyping {

class TwelveStep final : public UI::Page {
 public:
  enum class Mode { WaitingForTouches = 0, AuctionCountdown = 1, AuctionRunning = 2, AuctionEnded = 3 };

  static constexpr int StartPrice = 12;
  // Reaching this price ends the auction without a winner.
  static constexpr int NoWinnerPrice = 3;
  static constexpr float DefaultStartDelay = 2.0f;
  static constexpr float BlinkStepSeconds = 0.1f;
  static constexpr int BlinkLoops = 5;
  static constexpr float MinTickInterval = 0.6f;
  static constexpr float MaxTickInterval = 1.0f;
  static constexpr float MinFirstWait = 0.25f;
  static constexpr float MaxFirstWait = 0.5f;
  static constexpr float PriceRevealSeconds = 0.25f;
  static constexpr float ResetDelay = 2.0f;
  static constexpr const char* AuctionSound = "Auction";
  static constexpr const char* MarkerTag = "TwelveStepMarker";
  // The ring left by the finger that bought.
  static Engine::Color WinnerMarkerColor();

  // The parts of the page's layout it drives.
  struct Elements {
    Engine::RichText* NumberText = nullptr;      // the big number, on an object with a canvas group
    Engine::RichText* NoWinnerText = nullptr;    // the no-winner label
    Engine::Text* NoWinnerDetail = nullptr;      // under it
    Engine::Text* WinnerText = nullptr;          // "Sold for 7!" under the number
    Engine::Text* Status = nullptr;              // the mode's line
    Engine::Text* Hint = nullptr;                // what to do now
    Engine::Text* Bidders = nullptr;             // how many fingers count
    Engine::Text* Caption = nullptr;             // the sound's caption while captions are on
    Engine::Button* ResetButton = nullptr;
    Engine::Button* BackButton = nullptr;
    Engine::Button* HubButton = nullptr;
    Engine::Object* MarkerTemplate = nullptr;    // inactive; copied once per finger
    Engine::Object* MarkerArea = nullptr;        // holds the markers, fills the page
    Engine::Object* Backdrop = nullptr;          // the game's picture, faint behind the page (portrait)
  };

  // Builds the page's layout in `parent` (a canvas root) in the theme and adds the page to it;
  // `backdropSvg`, when given, is the picture faintly behind it.
  static TwelveStep* Create(Engine::Object& parent, const UI::Theme& theme,
                            std::shared_ptr<const std::string> backdropSvg = nullptr);

  explicit TwelveStep(Elements elements);

  void Configure(UI::PageDataPtr data) override;
  void Prepare() override;
  void Begin() override;
  void End() override;

  // Timed routines of the page.
  Engine::Routine WaitForTouches();
  Engine::Routine RunAuction();
  // Counts the fingers of this frame and notes when one went down or up.
  int CountTouches();
  void StartAuction(int numActiveTouches);

  void OnBackButton();
  void OnReturnToHub();
  void OnResetButton();

  // Fingers that count among `touches` (begun, moved, still); `lastChange` becomes `now` when one
  // began, ended or was cancelled.
  static int CountTouches(const std::vector<Engine::Touch>& touches, double now, double& lastChange);

  Mode CurrentMode() const { return _mode; }
  int AuctionTick() const { return _auctionTick; }
  int AuctionTouchCount() const { return _auctionTouchCount; }
  float AuctionTickInterval() const { return _auctionTickInterval; }
  double LastTouchChangeTime() const { return _lastTouchChangeTime; }
  float StartDelay() const { return _startDelay; }
  void SetStartDelay(float seconds) { _startDelay = seconds; }
  const Elements& Parts() const { return _elements; }
  const std::vector<Engine::Ref<Engine::Object>>& Markers() const { return _markers; }

  // Raised when an auction ends, with its last price (NoWinnerPrice: nobody won).
  Engine::Event<int> AuctionEnded;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetMode(Mode mode);
  void ShowStartNumber();
  void SetResetVisible(bool visible);
  void EndAuction();
  void StopAuctionSound();
  void RefreshTexts(bool force = false);
  void UpdateMarkers();
  void ApplyLayout(bool landscape);
  Engine::CanvasGroup* NumberGroup() const;

  Elements _elements;
  Mode _mode = Mode::WaitingForTouches;
  double _lastTouchChangeTime = 0;
  float _auctionTickInterval = 0;
  int _auctionTick = StartPrice;
  int _auctionTouchCount = 0;
  float _startDelay = DefaultStartDelay;
  bool _soundPlaying = false;
  // What the running sound was started on, to cancel it even if the library goes first.
  Engine::Ref<AudioLibrary> _soundLibrary;
  std::vector<Engine::AudioClipPtr> _auctionClips;
  // The finger whose lift ended the auction; -1 when none did.
  int _winningFinger = -1;
  std::vector<Engine::Ref<Engine::Object>> _markers;
  std::map<int, Engine::Ref<Engine::Object>> _markerByFinger;
  Engine::RoutineHandle _waiting;
  Engine::RoutineHandle _auction;
  Engine::TweenPtr _blink;
  UI::LanguageSubscription _language;
  // What the texts were last drawn for, so they are only rebuilt when it changes.
  struct Shown {
    Mode ShownMode = Mode::WaitingForTouches;
    int Fingers = -1;
    int Price = -1;
    bool Still = false;
    bool Captions = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown _shown;
  bool _shownValid = false;
  int _layout = -1;  // 0 portrait, 1 landscape
};

}  // namespace Quorvane::Prototyping
