// The twelve-step page driven by injected fingers on the manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PrototypingFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace Quorvane::Prototyping::Testing {
namespace {

using Engine::Touch;
using Engine::TouchPhase;
using Mode = TwelveStep::Mode;

// Time tolerances below are given in frames of this length, because a mode change is first seen at
// a frame boundary and not at its exact moment.
constexpr double Frame = 1.0 / 60.0;

// Each row seeds the last change with 1.5 and passes 7.25 as the current time, so the value left
// afterwards tells whether the call wrote it. Both numbers are exact in binary, which lets the
// test compare doubles with EXPECT_EQ.
TEST(TwelveStepCounting, CountsHeldFingersAndNotesEveryDownAndUp) {
  struct Case {
    const char* Name;
    std::vector<TouchPhase> Phases;
    int Count;
    // True when the row holds a Began, Ended or Canceled touch. Stationary and Moved touches alone
    // must leave the time untouched.
    bool Changed;
  };
  const Case cases[] = {
      {"none", {}, 0, false},
      {"one began", {TouchPhase::Began}, 1, true},
      {"still and moving", {TouchPhase::Stationary, TouchPhase::Moved}, 2, false},
      {"one ended", {TouchPhase::Stationary, TouchPhase::Ended}, 1, true},
      {"one cancelled", {TouchPhase::Canceled, TouchPhase::Stationary, TouchPhase::Stationary}, 2, true},
      {"began among still", {TouchPhase::Stationary, TouchPhase::Began, TouchPhase::Moved}, 3, true},
  };
  for (const Case& c : cases) {
    std::vector<Touch> touches;
    int id = 0;
    for (TouchPhase phase : c.Phases) touches.push_back({id++, {}, {}, phase});
    double lastChange = 1.5;
    // For "one cancelled" the Canceled touch drops out and the two Stationary ones count, giving
    // 2, while the cancel itself still moves lastChange to 7.25. The call has to come before the
    // next check, since it writes lastChange by reference.
    EXPECT_EQ(TwelveStep::CountTouches(touches, 7.25, lastChange), c.Count) << c.Name;
    EXPECT_EQ(lastChange, c.Changed ? 7.25 : 1.5) << c.Name;
  }
}

using TwelveStepFlow = PrototypingTest;

// Six seconds is three times the 2 s start delay, so the page stays waiting for lack of a second
// finger and not for lack of time.
TEST_F(TwelveStepFlow, OneFingerNeverStartsAnAuction) {
  EXPECT_EQ(Mode(), Mode::WaitingForTouches);
  PutDown(1);
  Wait(6);
  EXPECT_EQ(Mode(), Mode::WaitingForTouches);
  EXPECT_EQ(Page()->Parts().Hint->Value(), "At least two bidders are needed.");
  EXPECT_EQ(Page()->Parts().Bidders->Value(), "Bidders: 1");
}

TEST_F(TwelveStepFlow, FingersComingAndGoingRestartTheDelayButMovingDoesNot) {
  PutDown(2);
  // The second finger lifts and comes back every 1.5 s: never 2 s of stillness.
  for (int i = 0; i < 4; ++i) {
    // With the two single frames below, a round takes about 1.43 s, short of the 2 s delay. Four
    // rounds add up to well over 2 s, so an auction would start here if a lift or a return failed
    // to restart the delay.
    Wait(1.4);
    Up(1);
    Frames(1);
    Down(1);
    Frames(1);
    ASSERT_EQ(Mode(), Mode::WaitingForTouches) << "round " << i;
  }
  // Taken before the sliding starts, so the start time below is measured from the finger's return
  // and not from a later move.
  const double lastDown = Page()->LastTouchChangeTime();
  EXPECT_NEAR(lastDown, Engine::Time::Now(), 1e-6);  // the frame the finger came back
  // Sliding a finger is not a change: the auction still starts 2 s after the last finger came.
  for (int i = 0; i < 60; ++i) {
    // Sixty frames of sliding cover about the first half of the delay. If moves counted as
    // changes, the start would slip by up to a second and break the upper bound below.
    Move(0, static_cast<float>(i));
    Frames(1);
    if (Mode() != Mode::WaitingForTouches) break;
  }
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionCountdown; }, 5));
  const double started = Engine::Time::Now();
  // The tiny slack absorbs rounding in the summed clock. The two frames on the upper side allow
  // for the start being noticed only between frames.
  EXPECT_GE(started - lastDown, TwelveStep::DefaultStartDelay - 1e-6);
  EXPECT_LT(started - lastDown, TwelveStep::DefaultStartDelay + 2 * Frame);
  EXPECT_EQ(Page()->AuctionTouchCount(), 2);
}

TEST_F(TwelveStepFlow, TheNumberBlinksFiveTimesInHalfASecondThenTheAuctionRuns) {
  PutDown(3);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionCountdown; }, 5));
  Engine::CanvasGroup* group = Page()->Parts().NumberText->GetObject().GetComponent<Engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  const double start = Engine::Time::Now();
  // The alpha at the very start goes in first, so the first frame's fall is also counted as part
  // of a run.
  std::vector<float> alphas{group->Alpha()};
  // The 2 s limit turns a countdown that never ends into a failed check instead of an endless
  // loop.
  while (Mode() == Mode::AuctionCountdown && Engine::Time::Now() - start < 2) {
    Frames(1);
    // The frame that leaves the countdown is not sampled, so the list holds values of the blink
    // alone.
    if (Mode() == Mode::AuctionCountdown) alphas.push_back(group->Alpha());
  }
  const double blink = Engine::Time::Now() - start;
  EXPECT_NEAR(blink, TwelveStep::BlinkStepSeconds * TwelveStep::BlinkLoops, 3 * Frame);
  // Down, up, down, up, down: five runs of one direction, reaching (nearly) 0 and 1.
  int runs = 0, direction = 0;
  // The peak is tracked apart from the low because the blink starts near 1. A plain maximum would
  // pass even if the number never came back.
  float lowest = 1, highestAfterLow = 0;
  for (size_t i = 1; i < alphas.size(); ++i) {
    const float d = alphas[i] - alphas[i - 1];
    // Steps smaller than 1e-4 count as flat and keep the last direction, so a pause at a turning
    // point does not split a run. Alphas 1, 0.5, 0, 0, 0.5 give directions -1, -1, 0, 1 and
    // therefore two runs.
    const int dir = d < -1e-4f ? -1 : d > 1e-4f ? 1 : 0;
    if (dir != 0 && dir != direction) {
      ++runs;
      direction = dir;
    }
    lowest = std::min(lowest, alphas[i]);
    // Peaks count only once the alpha has been under 0.2, which proves that the number faded out
    // and then returned.
    if (lowest < 0.2f) highestAfterLow = std::max(highestAfterLow, alphas[i]);
  }
  EXPECT_EQ(runs, 5);
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highestAfterLow, 0.8f);
  EXPECT_EQ(Mode(), Mode::AuctionRunning);
  EXPECT_FALSE(Page()->Parts().NumberText->GetObject().ActiveSelf());
  EXPECT_EQ(Page()->AuctionTouchCount(), 3);
}

TEST_F(TwelveStepFlow, LiftingOneFingerBuysAtThePriceOfThatStep) {
  int endedAt = 0;
  // Starting from 0 makes an event that never fires show up as a wrong price in the check for 8.
  Page()->AuctionEnded.AddListener([&](int price) { endedAt = price; });
  PutDown(3);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionRunning; }, 5));
  // The interval is checked against its limits only, so the test must not assume how long one step
  // takes. That is why it waits for a tick value below and not for a time.
  EXPECT_GE(Page()->AuctionTickInterval(), TwelveStep::MinTickInterval);
  EXPECT_LE(Page()->AuctionTickInterval(), TwelveStep::MaxTickInterval);
  // The header buttons do not take taps while fingers are bidding.
  EXPECT_FALSE(Page()->Parts().BackButton->Interactable());
  EXPECT_FALSE(Page()->Parts().HubButton->Interactable());
  EXPECT_EQ(Page()->Parts().Hint->Value(), "Lift your finger to buy!");
  EXPECT_EQ(CountAudio(Engine::AudioEventKind::Start, "Auction"), 1);

  // Lift in the frame right after the price fell to 8, well inside that step.
  ASSERT_TRUE(RunUntil([&] { return Page()->AuctionTick() == 8; }, 10));
  EXPECT_EQ(Mode(), Mode::AuctionRunning);
  // Two of the three starting fingers remain. That is still enough bidders to start an auction, so
  // the end comes from one finger leaving and not from too few being left.
  Up(1);
  Frames(1);
  EXPECT_EQ(Mode(), Mode::AuctionEnded);
  EXPECT_EQ(endedAt, 8);
  EXPECT_EQ(Page()->AuctionTick(), 8);
  // The sound is cut off, not played out.
  Frames(1);
  int stops = 0;
  // Stops are matched by clip name so that other sounds cannot disturb the count. AtEnd separates
  // a sound cut short from one that ran out.
  for (const auto& e : _audio.Virtual()->Events()) {
    if (e.Kind == Engine::AudioEventKind::Stop && e.Clip == "Auction") {
      ++stops;
      EXPECT_FALSE(e.AtEnd);
    }
  }
  EXPECT_EQ(stops, 1);

  const auto& parts = Page()->Parts();
  EXPECT_TRUE(parts.NumberText->GetObject().ActiveSelf());
  EXPECT_EQ(parts.NumberText->Value(), "<b>8</b>");
  EXPECT_EQ(parts.WinnerText->Value(), "Sold for 8!");
  EXPECT_TRUE(parts.WinnerText->GetObject().ActiveSelf());
  EXPECT_FALSE(parts.NoWinnerText->GetObject().ActiveSelf());
  auto* group = parts.NumberText->GetObject().GetComponent<Engine::CanvasGroup>();
  // The price fades in after the end, so two frames later it is active but still nearly
  // transparent.
  EXPECT_LT(group->Alpha(), 0.2f);
  Wait(TwelveStep::PriceRevealSeconds + 2 * Frame);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  // The reset button comes 2 s after the end, not before.
  EXPECT_FALSE(parts.ResetButton->GetObject().ActiveSelf());
  // Together with the frame and the wait already spent, this lands about three frames before the
  // reset delay is over. The next six frames then carry the clock about three frames past it.
  Wait(TwelveStep::ResetDelay - TwelveStep::PriceRevealSeconds - 6 * Frame);
  EXPECT_FALSE(parts.ResetButton->GetObject().ActiveSelf());
  Wait(6 * Frame);
  EXPECT_TRUE(parts.ResetButton->GetObject().ActiveSelf());
  EXPECT_TRUE(parts.BackButton->Interactable());
  // The ring of the finger that bought is lit, the others not.
  int lit = 0;
  // An entry may be empty, so it is tested before its colour is read. Comparing with the winner
  // colour counts the lit rings without relying on their order.
  for (const auto& marker : Page()->Markers()) {
    if (marker && marker->GetComponent<Engine::Image>()->GetColor() == TwelveStep::WinnerMarkerColor()) ++lit;
  }
  EXPECT_EQ(Page()->Markers().size(), 3u);
  EXPECT_EQ(lit, 1);
}

TEST_F(TwelveStepFlow, ALiftDuringTheFirstWaitEndsAtEleven) {
  PutDown(2);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionRunning; }, 5));
  // The lift comes while the price is still 12. It is acted on only when the first step arrives,
  // so the sale is made at 11.
  Up(0);
  Frames(1);
  EXPECT_EQ(Mode(), Mode::AuctionRunning);  // still in the wait before the first step
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionEnded; }, 2));
  EXPECT_EQ(Page()->AuctionTick(), 11);
  EXPECT_EQ(Page()->Parts().WinnerText->Value(), "Sold for 11!");
}

TEST_F(TwelveStepFlow, AllFingersDownToTheEndIsNoWinnerAndAnExtraFingerDoesNotMatter) {
  int endedAt = 0;
  Page()->AuctionEnded.AddListener([&](int price) { endedAt = price; });
  PutDown(2);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionRunning; }, 5));
  const double running = Engine::Time::Now();
  Wait(1);
  // Fingers 0 and 1 opened the auction, so 3 is a new one. The held count goes 2, 3, 2 and never
  // drops below the starting count.
  Down(3);  // joins late, then leaves: two fingers still hold
  Frames(10);
  Up(3);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionEnded; }, 15));
  const double took = Engine::Time::Now() - running;
  // The same event reports a sale and a missing winner. A listener has to compare the price with
  // NoWinnerPrice to tell them apart.
  EXPECT_EQ(endedAt, TwelveStep::NoWinnerPrice);
  // 12 to 11 after the first wait, then eight steps down to 3.
  const double steps = 8 * Page()->AuctionTickInterval();
  EXPECT_GE(took, steps + TwelveStep::MinFirstWait - Frame);
  // The wider slack upward leaves room for the first wait and the steps to land on frame
  // boundaries.
  EXPECT_LE(took, steps + TwelveStep::MaxFirstWait + 10 * Frame);

  const auto& parts = Page()->Parts();
  EXPECT_FALSE(parts.NumberText->GetObject().ActiveSelf());  // 3 is never shown as a price
  EXPECT_TRUE(parts.NoWinnerText->GetObject().ActiveSelf());
  EXPECT_EQ(parts.NoWinnerText->Value(), "<b>No winner</b>");
  EXPECT_EQ(parts.NoWinnerDetail->Value(), "Nobody let go before the price reached 3.");
  EXPECT_FALSE(parts.WinnerText->GetObject().ActiveSelf());
  EXPECT_EQ(CountAudio(Engine::AudioEventKind::Start, "Auction"), 1);
}

TEST_F(TwelveStepFlow, ResetClearsTheBoardAndANewAuctionCanRun) {
  PutDown(3);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionRunning; }, 5));
  EXPECT_EQ(Page()->Markers().size(), 3u);
  Up(2);
  ASSERT_TRUE(RunUntil([&] { return Page()->Parts().ResetButton->GetObject().ActiveSelf(); }, 5));
  // The remaining fingers leave before the tap, so none is still held when the page goes back to
  // waiting and counts touches again.
  Up(0);
  Up(1);
  Frames(1);
  // A real tap on the button.
  const Engine::Vector2 at = Page()->Parts().ResetButton->Transform().ScreenCenter();
  // Pointer 9 was not among the bidding fingers, so this press cannot be mistaken for one of them.
  // Down and up fall in separate frames.
  _backend->InjectPointer(Engine::InputEventType::PointerDown, 9, {at.X, at.Y});
  Frames(1);
  _backend->InjectPointer(Engine::InputEventType::PointerUp, 9, {at.X, at.Y});
  Frames(2);

  const auto& parts = Page()->Parts();
  EXPECT_EQ(Mode(), Mode::WaitingForTouches);
  EXPECT_TRUE(parts.NumberText->GetObject().ActiveSelf());
  EXPECT_EQ(parts.NumberText->Value(), "<b>12</b>");
  EXPECT_FLOAT_EQ(parts.NumberText->GetObject().GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_FALSE(parts.NoWinnerText->GetObject().ActiveSelf());
  EXPECT_FALSE(parts.WinnerText->GetObject().ActiveSelf());
  EXPECT_FALSE(parts.ResetButton->GetObject().ActiveSelf());
  EXPECT_TRUE(Page()->Markers().empty());
  // The marker list is already empty, but the area's children are counted one frame later, giving
  // removed objects time to leave the tree.
  Frames(1);
  int markersLeft = 0;
  for (const auto& child : parts.MarkerArea->Children()) {
    if (child->HasTag(TwelveStep::MarkerTag)) ++markersLeft;
  }
  EXPECT_EQ(markersLeft, 0);

  PutDown(2);
  ASSERT_TRUE(RunUntil([&] { return Mode() == Mode::AuctionCountdown; }, 5));
  // The first auction had three fingers, so a count of 2 shows that nothing was carried over.
  EXPECT_EQ(Page()->AuctionTouchCount(), 2);
}

}  // namespace
}  // namespace Quorvane::Prototyping::Testing
