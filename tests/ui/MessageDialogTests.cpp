/*
 * Drives a message dialog and a tap blocker with simulated taps and frames, on top of a working
 * page manager and overlay manager. The fixture puts a page layer below an overlay layer; a test
 * then shows the dialog through the overlay queue, lets the fade pass, taps a button and reads
 * labels, callback results or the journal of page events. Time must advance between showing and
 * tapping, because the dialog takes no input until it has faded in.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/BlockerLayer.h"
#include "ui/Build.h"
#include "ui/MessageDialog.h"
#include "ui/OverlayManager.h"
#include "ui/PageManager.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;

namespace {

// Overlay ids are positions in the list handed to OverlayManager, so these must match the order
// {dialog, other} in the constructor.
constexpr int Dialog = 0, Other = 1;

class MessageDialogTest : public ::testing::Test, public UiFixture {
 protected:
  // The closing 0.4 s outlasts the start page's fade-in, and Take then empties the journal, so a
  // test sees just the entries it caused itself.
  MessageDialogTest() {
    Object* pageLayer = Build::Stretched(*canvasObject, "PageLayer");
    Object* overlayLayer = Build::Stretched(*canvasObject, "OverlayLayer");
    page = MakePage("Page", pageLayer);
    Object::Create("Pages")->AddComponent<PageManager>(std::vector<Page*>{page}, 0);
    CanvasGroup* cover = Build::Cover(*overlayLayer, Theme::Default());
    dialog = MessageDialog::Create(*overlayLayer, Theme::Default());
    other = MakePage("Other", overlayLayer);
    overlays = Object::Create("Overlays")->AddComponent<OverlayManager>(std::vector<Page*>{dialog, other}, cover);
    Frame();
    RunFor(0.4);
    Take();
  }
  // Returns once the dialog has faded in, so a tap straight afterwards counts. A test that needs
  // the fade itself has to enqueue by hand.
  void Show(std::shared_ptr<MessageDialogData> data) {
    overlays->EnqueueOverlay(Dialog, std::move(data));
    RunFor(0.4);
  }
  bool ButtonShown(int i) const { return dialog->ButtonAt(i)->GetObject().ActiveInHierarchy(); }
  std::string Label(int i) const { return Build::ButtonLabel(*dialog->ButtonAt(i))->Value(); }
  // Taps the middle of a dialog button through the event system.
  void TapButton(int i) { Tap(dialog->ButtonAt(i)->GetObject().Transform().ScreenCenter()); }

  RecordingPage* page = nullptr;
  MessageDialog* dialog = nullptr;
  RecordingPage* other = nullptr;
  OverlayManager* overlays = nullptr;
};

TEST_F(MessageDialogTest, ShowsTextsAndOnlyTheButtonsThatHaveOne) {
  Show(std::make_shared<MessageDialogData>("Leave the game?", "Your game is kept.", "Leave", nullptr, std::nullopt,
                                           nullptr, "", nullptr));
  EXPECT_EQ(dialog->TitleText()->Value(), "Leave the game?");
  EXPECT_EQ(dialog->MessageText()->Value(), "Your game is kept.");
  EXPECT_TRUE(ButtonShown(0));
  EXPECT_EQ(Label(0), "Leave");
  EXPECT_FALSE(ButtonShown(1)) << "no text at all: no button";
  EXPECT_TRUE(ButtonShown(2)) << "an empty text is a text";
  EXPECT_EQ(Label(2), "");

  // Shown again with three buttons: the hidden one comes back.
  overlays->DismissOverlay();
  RunFor(0.4);
  Show(std::make_shared<MessageDialogData>("T", "M", "a", nullptr, "b", nullptr, "c", nullptr));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ButtonShown(i)) << i;
  EXPECT_EQ(Label(1), "b");
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(dialog->ButtonAt(i)->GetObject().Transform().Size().Y, Theme::MinimumTouchTarget);
  }
}

TEST_F(MessageDialogTest, AButtonDismissesTheDialogBeforeItsCallbackRuns) {
  std::vector<std::string> seen;
  Show(std::make_shared<MessageDialogData>(
      "Title", "Message", "OK",
      [&] {
        // The state is recorded inside the callback, not after the tap: "gone 1" means no overlay
        // showing and one Page:OverlayComplete already in the journal. A callback run before the
        // dismissal would record "showing 0".
        seen.push_back(std::string(overlays->IsShowing() ? "showing" : "gone") + " " +
                       std::to_string(std::count(journal.begin(), journal.end(), "Page:OverlayComplete")));
      }));
  TapButton(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"gone 1"})) << "dismissed, page told, then the callback";
  RunFor(0.4);
  EXPECT_FALSE(dialog->GetObject().ActiveSelf());
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(MessageDialogTest, EachButtonRunsItsOwnCallbackAndAnEmptyOneOnlyDismisses) {
  for (int pressed = 0; pressed < 3; ++pressed) {
    std::vector<int> calls;
    // In the round where pressed is 2 the last button gets an empty callback, which must not be
    // invoked; the other rounds expect a single entry, the pressed index.
    Show(std::make_shared<MessageDialogData>(
        "T", "M", "0", [&] { calls.push_back(0); }, "1", [&] { calls.push_back(1); }, "2",
        pressed == 2 ? MessageDialogData::Callback{} : [&] { calls.push_back(2); }));
    TapButton(pressed);
    EXPECT_FALSE(overlays->IsShowing());
    if (pressed == 2) {
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(calls, (std::vector<int>{pressed}));
    }
    RunFor(0.4);
  }
}

TEST_F(MessageDialogTest, ACallbackThatShowsAnotherOverlayFindsTheDialogGone) {
  Show(std::make_shared<MessageDialogData>("T", "M", "Next", [&] { overlays->EnqueueOverlay(Other, Tagged("next")); }));
  Take();
  TapButton(0);
  // The page hears OverlayComplete although another overlay follows: the queue was still empty
  // when the dialog was dismissed, and the callback enqueues Other just after that.
  EXPECT_EQ(Take(), (Journal{"Page:OverlayComplete", "Other:Configure(next)", "Other:Prepare"}));
  EXPECT_EQ(overlays->CurrentOverlayId(), Other);
  RunFor(0.4);
  EXPECT_TRUE(overlays->Cover()->GetObject().ActiveSelf());
  EXPECT_EQ(overlays->Cover()->Alpha(), 1);
}

TEST_F(MessageDialogTest, ButtonsTakeNoTapUntilTheDialogHasFadedIn) {
  int calls = 0;
  overlays->EnqueueOverlay(Dialog, std::make_shared<MessageDialogData>("T", "M", "OK", [&] { ++calls; }));
  // One frame starts the fade without finishing it, so the first tap reaches a dialog that is up
  // but not yet enabled.
  Frame();
  TapButton(0);
  EXPECT_EQ(calls, 0);
  RunFor(0.4);
  TapButton(0);
  EXPECT_EQ(calls, 1);
}

TEST_F(MessageDialogTest, BlockerRunsItsActionOnATapAndStaysUntilItsOwnerHidesIt) {
  Object* layer = Build::Stretched(*canvasObject, "Blocker");
  auto* blocker = layer->AddComponent<BlockerLayer>();
  layer->SetActive(false);
  int dismissed = 0;
  // This tap lands while the layer is inactive and has no action, so the count of 2 below comes
  // from the two later taps alone.
  Tap({100, 100});
  blocker->Show([&] { ++dismissed; });
  EXPECT_TRUE(layer->ActiveSelf());
  Tap({100, 100});
  Tap({900, 1800});
  EXPECT_EQ(dismissed, 2);
  EXPECT_TRUE(layer->ActiveSelf()) << "the blocker never hides itself";
  // A second Show replaces the first action: the next tap hides the layer and leaves dismissed at
  // 2.
  blocker->Show([&] { layer->SetActive(false); });
  Tap({100, 100});
  EXPECT_FALSE(layer->ActiveSelf());
  Tap({100, 100});
  EXPECT_EQ(dismissed, 2);
}

}  // namespace
