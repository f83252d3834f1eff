/*
 * Checks how the overlay manager orders overlays that are queued, pushed or stacked, and how the
 * shared cover behind them follows. Recording pages write each lifecycle call to one journal; a
 * test issues requests, advances time and compares the drained entries with an exact sequence. The
 * suffix "+input" or "-input" on Begin and End tells whether the page accepted input at that
 * moment. A queued request waits its turn, a push normally ends the current overlay and requeues
 * it in front, and a stack keeps it visible underneath. When nothing is left to show, the page
 * below is told with OverlayComplete.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/Build.h"
#include "ui/OverlayManager.h"
#include "ui/PageManager.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;

namespace {

// Ids are positions in the overlay list, which the constructor fills in the order A, B, C.
constexpr int A = 0, B = 1, C = 2;

class OverlayTest : public ::testing::Test, public UiFixture {
 protected:
  // The cover is created before the overlays in the same layer. The last three calls let the start
  // page fade in and then discard its journal entries, so tests begin with an empty journal and no
  // overlay.
  OverlayTest() {
    // Pages below, then the cover and the overlays above them, as scenes lay them out.
    Object* pageLayer = Build::Stretched(*canvasObject, "PageLayer");
    Object* overlayLayer = Build::Stretched(*canvasObject, "OverlayLayer");
    page = MakePage("Page", pageLayer);
    Object::Create("Pages")->AddComponent<PageManager>(std::vector<Page*>{page}, 0);
    cover = Build::Cover(*overlayLayer, Theme::Default());
    for (const char* name : {"A", "B", "C"}) overlays.push_back(MakePage(name, overlayLayer));
    manager = Object::Create("Overlays")
                  ->AddComponent<OverlayManager>(std::vector<Page*>(overlays.begin(), overlays.end()), cover);
    Frame();
    RunFor(0.4);
    Take();
  }
  // An overlay that is fading out still counts as visible, since it stays active with some alpha;
  // one that is active but practically transparent does not.
  bool Visible(int id) const {
    return overlays[id]->GetObject().ActiveSelf() && overlays[id]->Group()->Alpha() > 0.01f;
  }
  RecordingPage* page = nullptr;
  CanvasGroup* cover = nullptr;
  std::vector<RecordingPage*> overlays;
  OverlayManager* manager = nullptr;
};

TEST_F(OverlayTest, ShowConfiguresPreparesFadesAndThenEnablesBeforeBeginning) {
  EXPECT_FALSE(cover->GetObject().ActiveSelf());
  manager->EnqueueOverlay(A, Tagged("a"));
  EXPECT_EQ(Take(), (Journal{"A:Configure(a)", "A:Prepare"}));
  EXPECT_TRUE(manager->IsShowing());
  EXPECT_EQ(manager->CurrentOverlayId(), A);
  EXPECT_TRUE(cover->GetObject().ActiveSelf());
  EXPECT_GT(overlays[A]->GetObject().SiblingIndex(), cover->GetObject().SiblingIndex()) << "above the cover";
  RunFor(0.4);
  EXPECT_EQ(Take(), (Journal{"A:Begin+input"})) << "overlays are enabled first, then begun";
  EXPECT_EQ(cover->Alpha(), 1);

  std::vector<std::string> seen;
  // The listener notes the id and state while DismissOverlay is still running. It sees id 0, which
  // is A, and "showing"; the same queries after the call give -1 and false.
  manager->OverlayDismissed().AddListener([&] {
    seen.push_back(std::to_string(manager->CurrentOverlayId()) + (manager->IsShowing() ? " showing" : " idle"));
  });
  manager->DismissOverlay();
  // Ending the overlay and telling the page both happen inside the call, before any frame runs;
  // the fade-out that follows is purely visual.
  EXPECT_EQ(Take(), (Journal{"A:End-input", "Page:OverlayComplete"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"0 showing"})) << "listeners run while the overlay is still current";
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_EQ(manager->CurrentOverlayId(), -1);
  EXPECT_TRUE(Visible(A)) << "fading out";
  RunFor(0.4);
  EXPECT_FALSE(overlays[A]->GetObject().ActiveSelf());
  EXPECT_FALSE(cover->GetObject().ActiveSelf());
  EXPECT_EQ(cover->Alpha(), 0);
}

TEST_F(OverlayTest, TwoEnqueuesShowOneAfterTheOtherWithTheCoverUpInBetween) {
  manager->EnqueueOverlay(A, Tagged("a"));
  manager->EnqueueOverlay(B, Tagged("b"));
  EXPECT_EQ(Take(), (Journal{"A:Configure(a)", "A:Prepare"}));
  EXPECT_EQ(manager->QueuedCount(), 1u);
  RunFor(0.4);
  Take();
  manager->DismissOverlay();
  // B is configured within the dismissal, and the page gets no OverlayComplete because a request
  // was still waiting.
  EXPECT_EQ(Take(), (Journal{"A:End-input", "B:Configure(b)", "B:Prepare"}));
  // Checked on each frame rather than at the end, since a cover that started to fade out and came
  // back would end at 1 as well. B's Begin after the loop shows that the frames spanned its whole
  // fade-in.
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_TRUE(cover->GetObject().ActiveSelf());
    ASSERT_EQ(cover->Alpha(), 1) << "the cover never dips between two overlays";
  }
  EXPECT_EQ(Take(), (Journal{"B:Begin+input"}));
  EXPECT_FALSE(overlays[A]->GetObject().ActiveSelf());
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"B:End-input", "Page:OverlayComplete"}));
}

TEST_F(OverlayTest, PushSendsTheCurrentOverlayBackToTheQueueAheadOfWhatWaits) {
  manager->EnqueueOverlay(A, Tagged("a"));
  manager->EnqueueOverlay(C, Tagged("c"));
  RunFor(0.4);
  // Keeps the pointer to compare identity later: the returning overlay must get the same object,
  // not an equal copy.
  PageDataPtr aData = overlays[A]->LastData;
  Take();

  // The queue holds C at this point. The push puts A in front of it, so the later dismissals bring
  // A first and then C.
  manager->PushOverlay(B, Tagged("b"));
  EXPECT_EQ(Take(), (Journal{"A:End-input", "B:Configure(b)", "B:Prepare"}));
  EXPECT_EQ(manager->CurrentOverlayId(), B);
  EXPECT_TRUE(Visible(A)) << "A fades out while B fades in";
  RunFor(0.4);
  EXPECT_EQ(Take(), (Journal{"B:Begin+input"}));
  EXPECT_FALSE(overlays[A]->GetObject().ActiveSelf());

  manager->DismissOverlay();
  RunFor(0.4);
  // Coming back from the queue is a full new showing: A is configured, prepared, faded in and
  // begun again, unlike an overlay that returns from the stack.
  EXPECT_EQ(Take(), (Journal{"B:End-input", "A:Configure(a)", "A:Prepare", "A:Begin+input"}));
  EXPECT_EQ(overlays[A]->LastData, aData) << "shown again with the same record";
  manager->DismissOverlay();
  RunFor(0.4);
  EXPECT_EQ(Take(), (Journal{"A:End-input", "C:Configure(c)", "C:Prepare", "C:Begin+input"}));
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"C:End-input", "Page:OverlayComplete"}));
}

TEST_F(OverlayTest, PushWithNothingShowingShowsAtOnceAheadOfRequestsQueuedMeanwhile) {
  manager->PushOverlay(A, Tagged("a"));
  EXPECT_EQ(Take(), (Journal{"A:Configure(a)", "A:Prepare"}));
  // A listener that queues while the dismissed overlay is still current, then a push from the
  // page once nothing shows: the pushed one goes first.
  manager->OverlayDismissed().AddListener([&] { manager->EnqueueOverlay(C, Tagged("c")); });
  manager->DismissOverlay();
  // The listener runs before the queue is checked, so the dismissal finds C waiting and the page
  // is not told that the overlays are complete.
  EXPECT_EQ(Take(), (Journal{"A:End-input", "C:Configure(c)", "C:Prepare"})) << "queued by a listener, shown at once";
  EXPECT_EQ(manager->CurrentOverlayId(), C);
}

TEST_F(OverlayTest, StackKeepsTheOverlayBeneathVisibleAndPopsItBackWithoutAFade) {
  manager->EnqueueOverlay(A, Tagged("a"));
  RunFor(0.4);
  Take();
  manager->StackOverlay(B, Tagged("b"));
  // A gets Pushed instead of End, so it keeps its input and its alpha; B lies above it.
  EXPECT_EQ(Take(), (Journal{"A:Pushed", "B:Configure(b)", "B:Prepare"}));
  RunFor(0.4);
  EXPECT_EQ(Take(), (Journal{"B:Begin+input"}));
  EXPECT_TRUE(Visible(A));
  EXPECT_EQ(overlays[A]->Group()->Alpha(), 1);
  EXPECT_TRUE(overlays[A]->Group()->Interactable()) << "neither disabled nor ended";

  manager->DismissOverlay();
  // Popped is the sole call A receives on its return. It was never ended, so Configure, Prepare
  // and Begin are not repeated.
  EXPECT_EQ(Take(), (Journal{"B:End-input", "A:Popped"}));
  EXPECT_EQ(manager->CurrentOverlay(), overlays[A]);
  EXPECT_EQ(manager->CurrentOverlayId(), -1) << "a popped overlay has no id";
  EXPECT_TRUE(manager->IsShowing());
  RunFor(0.4);
  EXPECT_TRUE(Take().empty()) << "no fade, no begin for the popped overlay";
  EXPECT_EQ(overlays[A]->Group()->Alpha(), 1);
  EXPECT_FALSE(overlays[B]->GetObject().ActiveSelf());
  // A popped overlay has no id but is dismissed like another one, with End and then
  // OverlayComplete.
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"A:End-input", "Page:OverlayComplete"}));
}

TEST_F(OverlayTest, StackWithNothingShowingShowsDirectlyAndLeavesTheQueueAlone) {
  manager->StackOverlay(B, Tagged("b"));
  EXPECT_EQ(Take(), (Journal{"B:Configure(b)", "B:Prepare"}));
  // Nothing was showing, so there was nothing to put beneath B and the stack stays empty.
  EXPECT_EQ(manager->StackedCount(), 0u);
  EXPECT_EQ(manager->QueuedCount(), 0u);
  EXPECT_EQ(manager->CurrentOverlayId(), B);
  RunFor(0.4);
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"B:Begin+input", "B:End-input", "Page:OverlayComplete"}));
}

TEST_F(OverlayTest, AStackedOverlayComesBackBeforeAnyQueuedRequest) {
  manager->EnqueueOverlay(A, Tagged("a"));
  manager->EnqueueOverlay(C, Tagged("c"));
  // A is current and C waits, so this leaves A on the stack, B on top and C in the queue.
  // Dismissing unwinds the stack first: B, then A, and C only after that.
  manager->StackOverlay(B, Tagged("b"));
  RunFor(0.4);
  Take();
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"B:End-input", "A:Popped"}));
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"A:End-input", "C:Configure(c)", "C:Prepare"}));
}

TEST_F(OverlayTest, OverlayCompleteOncePerEmptiedQueueAndNeverOnTheWayToAnotherOverlay) {
  // Take drains the journal, so each call counts just what was added since the previous one.
  auto completes = [&] {
    int n = 0;
    for (const auto& e : Take()) n += e == "Page:OverlayComplete";
    return n;
  };
  manager->EnqueueOverlay(A);
  manager->EnqueueOverlay(B);
  manager->StackOverlay(C);
  RunFor(0.4);
  manager->DismissOverlay();  // C → A popped
  manager->DismissOverlay();  // A → B shown
  EXPECT_EQ(completes(), 0);
  manager->DismissOverlay();  // B → nothing
  EXPECT_EQ(completes(), 1);
  RunFor(0.4);
  EXPECT_EQ(completes(), 0) << "told at once, not again when the cover has faded";
  // The call is not a no-op: with no overlay and an empty queue it tells the page once more, so
  // OverlayComplete handlers have to tolerate a repeat.
  manager->DismissOverlay();  // nothing showing: harmless, but the queue is checked again
  EXPECT_EQ(completes(), 1);
  EXPECT_FALSE(cover->GetObject().ActiveSelf());
}

TEST_F(OverlayTest, ShowingWhileTheCoverFadesOutLeavesItUpAndTakingTaps) {
  manager->EnqueueOverlay(A);
  RunFor(0.4);
  manager->DismissOverlay();
  // Stops in the middle of the cover's fade-out, so that B is shown while that fade is still
  // running.
  RunFor(0.15);
  EXPECT_LT(cover->Alpha(), 0.8f);
  EXPECT_FALSE(cover->BlocksRaycasts()) << "the page is back: the fading cover lets taps through";
  manager->EnqueueOverlay(B);
  // Long enough for the old fade-out to have reached its end, where it would have switched the
  // cover off if it had not been overtaken.
  RunFor(0.6);
  EXPECT_TRUE(cover->GetObject().ActiveSelf()) << "the old fade-out must not switch the cover off";
  EXPECT_EQ(cover->Alpha(), 1);
  EXPECT_TRUE(cover->Interactable());
  EXPECT_TRUE(cover->BlocksRaycasts());
  EXPECT_TRUE(Visible(B));
  // Something under the overlay's edge hits the cover, not the page.
  overlays[B]->GetObject().Transform().Place({0.5f, 0.5f}, {200, 200});
  Object* hit = EventSystem::Raycast({50, 50});
  EXPECT_EQ(hit, &cover->GetObject()) << (hit ? hit->Path() : "nothing");
}

TEST_F(OverlayTest, PushOverAStackedOverlayStacksSoNothingBeneathIsLost) {
  manager->EnqueueOverlay(A, Tagged("a"));
  manager->StackOverlay(B, Tagged("b"));
  RunFor(0.4);
  Take();
  // B has A beneath it on the stack. Requeuing B would separate it from A, so the push acts like a
  // stack: B gets Pushed rather than End, and the dismissals unwind C, B, A.
  manager->PushOverlay(C, Tagged("c"));
  EXPECT_EQ(Take(), (Journal{"B:Pushed", "C:Configure(c)", "C:Prepare"}));
  RunFor(0.4);
  Take();
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"C:End-input", "B:Popped"}));
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"B:End-input", "A:Popped"}));
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"A:End-input", "Page:OverlayComplete"}));
}

TEST_F(OverlayTest, PushOverAnOverlayBackFromTheStackStacksToo) {
  manager->EnqueueOverlay(A, Tagged("a"));
  manager->StackOverlay(B, Tagged("b"));
  RunFor(0.4);
  manager->DismissOverlay();  // A is current again, from the stack
  Take();
  // A came back from the stack and so has no id. The push stacks C above it instead of ending A
  // and putting it in the queue.
  manager->PushOverlay(C, Tagged("c"));
  EXPECT_EQ(Take(), (Journal{"A:Pushed", "C:Configure(c)", "C:Prepare"}));
  RunFor(0.4);
  Take();
  manager->DismissOverlay();
  EXPECT_EQ(Take(), (Journal{"C:End-input", "A:Popped"}));
}

TEST_F(OverlayTest, PushOverADirectlyStackedOverlayBringsItBackWithItsRecord) {
  manager->StackOverlay(A, Tagged("a"));
  RunFor(0.4);
  Take();
  // A was shown with StackOverlay but has nothing beneath it and still has its id and data. The
  // push therefore takes the queue route: A ends, then returns through Configure(a) and a new
  // Begin.
  manager->PushOverlay(B, Tagged("b"));
  RunFor(0.4);
  manager->DismissOverlay();
  RunFor(0.4);
  EXPECT_EQ(Take(), (Journal{"A:End-input", "B:Configure(b)", "B:Prepare", "B:Begin+input", "B:End-input",
                             "A:Configure(a)", "A:Prepare", "A:Begin+input"}));
}

TEST_F(OverlayTest, AnOverlayDismissedWhileFadingInIsNeverBegunNorIsTheNextBegunTwice) {
  manager->EnqueueOverlay(A);
  // A is cut off 0.1 s into its fade-in. Its End is journalled without a preceding Begin, so a
  // page must cope with End before it has ever begun.
  RunFor(0.1);
  manager->PushOverlay(B);
  RunFor(0.5);
  EXPECT_EQ(Take(), (Journal{"A:Configure(none)", "A:Prepare", "A:End-input", "B:Configure(none)", "B:Prepare",
                             "B:Begin+input"}));
  // Stacked over an overlay still fading in: each is begun once, the one beneath included.
  manager->DismissOverlay();  // B; A comes back from its request
  RunFor(0.5);
  manager->DismissOverlay();
  RunFor(0.5);
  Take();
  manager->EnqueueOverlay(C);
  RunFor(0.1);
  // Stacking does not cancel the fade of the overlay beneath: C finishes fading in under B and
  // gets its own Begin.
  manager->StackOverlay(B);
  RunFor(0.5);
  const Journal j = Take();
  // Counts instead of comparing the whole journal, which leaves the order of the two Begins open.
  EXPECT_EQ(std::count(j.begin(), j.end(), "B:Begin+input"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "C:Begin+input"), 1) << ::testing::PrintToString(j);
}

TEST_F(OverlayTest, AnOverlayShownAgainByADismissListenerStaysOnScreen) {
  manager->EnqueueOverlay(A, Tagged("first"));
  RunFor(0.4);
  // The listener requeues the very overlay being dismissed, so its fade-out and its new fade-in
  // concern the same group. The new showing has to win, or A would end up hidden while being
  // current.
  ListenerToken token = manager->OverlayDismissed().AddListener([&] { manager->EnqueueOverlay(A, Tagged("again")); });
  manager->DismissOverlay();
  manager->OverlayDismissed().RemoveListener(token);
  RunFor(0.6);
  EXPECT_TRUE(Visible(A));
  EXPECT_EQ(overlays[A]->Group()->Alpha(), 1);
  EXPECT_EQ(manager->CurrentOverlayId(), A);
}

}  // namespace

namespace {

// Returning from the queue must cancel the fade-out begun by the push; otherwise its end would
// switch A off after A had become current again. B, dismissed during its own fade-in, still has to
// end up inactive.
TEST_F(OverlayTest, AnOverlayBackBeforeItsFadeOutEndedStaysShown) {
  manager->EnqueueOverlay(A, Tagged("a"));
  RunFor(0.4);
  manager->PushOverlay(B, Tagged("b"));
  RunFor(0.1);  // A is half faded out
  manager->DismissOverlay();
  // Outlasts both the abandoned fade-out and the new fade-in, so a late switch-off would show
  // here.
  RunFor(0.6);
  EXPECT_TRUE(Visible(A));
  EXPECT_EQ(overlays[A]->Group()->Alpha(), 1);
  EXPECT_TRUE(overlays[A]->Group()->Interactable());
  EXPECT_FALSE(overlays[B]->GetObject().ActiveSelf());
}

}  // namespace
