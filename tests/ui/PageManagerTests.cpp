/*
 * Checks how the page manager moves between full-screen pages and how a rotation detector passes
 * orientation changes on to the current one. Pages are created hidden, and the first frame shows
 * the start page; a switch configures the new page, ends the old one at once, then fades the new
 * one in on top before beginning and enabling it. Tests step through the fade with frames or
 * RunFor and compare the journal with exact sequences. The detector tests build their own
 * application, because the detector's lifetime is tied to the run.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "ui/PageManager.h"
#include "ui/RotationDetector.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;

namespace {

class PageManagerTest : public ::testing::Test, public UiFixture {
 protected:
  // Leaves the manager set up but not started: all pages are hidden and there is no current page
  // until the test runs a frame.
  void Make(int start = 0, int count = 3) {
    pages.clear();
    for (int i = 0; i < count; ++i) pages.push_back(MakePage("P" + std::to_string(i)));
    manager = Object::Create("Pages")->AddComponent<PageManager>(std::vector<Page*>(pages.begin(), pages.end()), start);
  }
  // Alpha counts as well as the active flag, because a page at the very start of its fade is
  // active yet transparent.
  bool Shown(Page* p) const { return p->GetObject().ActiveSelf() && p->Group()->Alpha() > 0; }
  std::vector<RecordingPage*> pages;
  PageManager* manager = nullptr;
};

TEST_F(PageManagerTest, SetUpHidesEveryPageAndStartFadesTheStartPageInBeforeBeginningIt) {
  // No frame has run yet, so the checks below see the state left by set-up alone.
  Make(1);
  for (auto* p : pages) {
    EXPECT_FALSE(p->GetObject().ActiveSelf());
    EXPECT_EQ(p->Group()->Alpha(), 0);
    EXPECT_FALSE(p->Group()->Interactable());
  }
  EXPECT_EQ(manager->CurrentPage(), nullptr);
  EXPECT_EQ(PageManager::Instance(), manager);

  Frame();  // Start
  EXPECT_EQ(Take(), (Journal{"P1:Configure(none)", "P1:Prepare"}));
  EXPECT_EQ(manager->CurrentPage(), pages[1]);
  EXPECT_TRUE(pages[1]->GetObject().ActiveSelf());
  EXPECT_FALSE(pages[1]->Group()->Interactable()) << "no input while fading in";

  RunFor(0.15);
  EXPECT_GT(pages[1]->Group()->Alpha(), 0.3f);
  EXPECT_LT(pages[1]->Group()->Alpha(), 0.7f) << "a linear fade over 0.3 s is about half way at 0.15 s";
  EXPECT_TRUE(Take().empty());
  // Brings the total to 0.35 s, just past the 0.3 s fade.
  RunFor(0.2);
  // The "-input" suffix records that the page was not interactable during Begin. Overlays do it
  // the other way round and are enabled before they begin.
  EXPECT_EQ(Take(), (Journal{"P1:Begin-input"})) << "Begin runs before Enable";
  EXPECT_TRUE(pages[1]->Group()->Interactable());
  EXPECT_EQ(pages[1]->Group()->Alpha(), 1);
  EXPECT_FALSE(pages[0]->GetObject().ActiveSelf());
}

TEST_F(PageManagerTest, ShowPageEndsTheOldPageAtOnceAndHidesItWhenTheNewOneCoversIt) {
  Make(0);
  Frame();
  RunFor(0.4);
  Take();

  manager->ShowPage(2, Tagged("two"));
  // The new page gets its data before the old one ends, and is prepared after that; these calls
  // happen inside ShowPage, before a frame runs.
  EXPECT_EQ(Take(), (Journal{"P2:Configure(two)", "P0:End-input", "P2:Prepare"}));
  EXPECT_EQ(manager->CurrentPageId(), 2);
  EXPECT_TRUE(Shown(pages[0])) << "the old page stays visible under the new one";
  // The last sibling is drawn on top, so the new page fades in over the old one, which keeps its
  // full alpha until it is covered.
  EXPECT_EQ(pages[2]->GetObject().SiblingIndex(), canvasObject->ChildCount() - 1);
  RunFor(0.1);
  EXPECT_TRUE(Shown(pages[0]));
  RunFor(0.3);
  EXPECT_EQ(Take(), (Journal{"P2:Begin-input"}));
  EXPECT_FALSE(pages[0]->GetObject().ActiveSelf());
  EXPECT_EQ(pages[0]->Group()->Alpha(), 0) << "hidden in one step, never faded out";
  EXPECT_TRUE(pages[2]->Group()->Interactable());
}

TEST_F(PageManagerTest, ReShowingTheCurrentPageOnlyConfiguresItAgain) {
  Make(0);
  Frame();
  RunFor(0.4);
  Take();
  manager->ShowPage(0, Tagged("again"));
  RunFor(0.4);
  // No End, Prepare or Begin: the page receives new data in place, so Configure must work on a
  // page that is already running.
  EXPECT_EQ(Take(), (Journal{"P0:Configure(again)"}));
  EXPECT_EQ(pages[0]->Group()->Alpha(), 1);
  EXPECT_TRUE(pages[0]->Group()->Interactable());
  EXPECT_EQ(std::dynamic_pointer_cast<TaggedData>(pages[0]->LastData)->Tag, "again");
}

TEST_F(PageManagerTest, ANewPageDrawsAboveTheOldOneEvenWhenEarlierInTheList) {
  Make(2);
  Frame();
  RunFor(0.4);
  // Page 0 comes before page 2 in the list and would lie beneath it if the switch did not move it
  // to the front.
  manager->ShowPage(0);
  Frame();
  EXPECT_GT(pages[0]->GetObject().SiblingIndex(), pages[2]->GetObject().SiblingIndex());
  // The topmost element under the finger is the new page's.
  EXPECT_EQ(EventSystem::Raycast({540, 960}), &pages[0]->GetObject());
}

TEST_F(PageManagerTest, ButtonsTakeNoTapWhileAPageFadesInAndTheOldOnesStopAtOnce) {
  Make(0, 2);
  int oldClicks = 0, newClicks = 0;
  // The click handler keeps a reference to the caller's counter, so the counter has to live as
  // long as the button can be tapped.
  auto addButton = [&](Page* page, int& clicks) {
    Object* b = Object::Create("Button", &page->GetObject());
    b->Transform().Place({0.5f, 0.5f}, {400, 200});
    b->AddComponent<Image>();
    b->AddComponent<Button>()->OnClick.AddListener([&clicks] { ++clicks; });
  };
  addButton(pages[0], oldClicks);
  addButton(pages[1], newClicks);
  Frame();
  Tap({540, 960});
  EXPECT_EQ(oldClicks, 0) << "the start page is still fading in";
  RunFor(0.4);
  Tap({540, 960});
  EXPECT_EQ(oldClicks, 1);

  manager->ShowPage(1);
  // The new page lies on top but takes no input; the old one below took its input away at once.
  Tap({540, 960});
  EXPECT_EQ(newClicks, 0);
  EXPECT_EQ(oldClicks, 1);
  EXPECT_FALSE(pages[0]->Group()->Interactable());
  RunFor(0.4);
  Tap({540, 960});
  EXPECT_EQ(newClicks, 1);
}

TEST_F(PageManagerTest, CurrentPageNeverBecomesNoneAgain) {
  Make(0);
  EXPECT_EQ(manager->CurrentPage(), nullptr);
  Frame();
  // The repeated 2 covers showing the current page again, and steps of 0.05 s make each switch
  // interrupt the fade before it.
  for (int id : {1, 2, 2, 0}) {
    manager->ShowPage(id);
    RunFor(0.05);
    ASSERT_NE(manager->CurrentPage(), nullptr);
  }
}

TEST_F(PageManagerTest, SwitchingAgainMidFadeNeverBeginsThePageLeftAndHidesEverythingBelow) {
  Make(0);
  Frame();
  RunFor(0.4);
  Take();
  manager->ShowPage(1);
  // Page 1 is left after 0.1 s of its fade, so the journal has its End but no Begin. Page 0 was
  // still visible beneath it and must be hidden too once page 2 covers everything.
  RunFor(0.1);
  manager->ShowPage(2);
  RunFor(0.5);
  const Journal j = Take();
  EXPECT_EQ(j, (Journal{"P1:Configure(none)", "P0:End-input", "P1:Prepare", "P2:Configure(none)", "P1:End-input",
                        "P2:Prepare", "P2:Begin-input"}));
  EXPECT_FALSE(pages[0]->GetObject().ActiveSelf());
  EXPECT_FALSE(pages[1]->GetObject().ActiveSelf());
  EXPECT_TRUE(Shown(pages[2]));

  // Back to a page that was just left, while it still shows: it fades in again and stays.
  manager->ShowPage(1);
  RunFor(0.1);
  // Page 2 is on its way to being hidden beneath page 1 when it is shown again. The pending hide
  // must not hit it, while page 1 now has to go.
  manager->ShowPage(2);
  RunFor(0.5);
  Take();
  EXPECT_TRUE(Shown(pages[2]));
  EXPECT_TRUE(pages[2]->Group()->Interactable());
  EXPECT_FALSE(pages[1]->GetObject().ActiveSelf());
}

TEST_F(PageManagerTest, OrientationGoesOnlyToTheCurrentPageAndIsIgnoredWithoutOne) {
  Make(0);
  // Runs before the first frame, when no page is current; the change is dropped and not delivered
  // later.
  manager->OnOrientationChanged(ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(Take().empty());
  Frame();
  RunFor(0.4);
  manager->ShowPage(1);
  RunFor(0.4);
  Take();
  manager->OnOrientationChanged(ScreenOrientation::LandscapeRight);
  // The journal prints the orientation as a number: 4 is LandscapeRight, and PortraitUpsideDown
  // appears as 2 in the detector test.
  EXPECT_EQ(Take(), (Journal{"P1:OrientationChanged(4)"}));
}

TEST(RotationDetectorTest, RaisesOnceOnTheFrameAfterEachChangeAndReachesTheCurrentPage) {
  // The test keeps hold of the backend so that it can turn the simulated device itself.
  HeadlessBackend backend(HeadlessOptions{.Width = 1080, .Height = 1920});
  Application app(&backend);
  Object* canvasObject = Object::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  Journal journal;
  Object* page = Object::Create("Only", canvasObject);
  page->AddComponent<CanvasGroup>();
  auto* only = page->AddComponent<RecordingPage>(journal);
  Object::Create("Pages")->AddComponent<PageManager>(std::vector<Page*>{only}, 0);
  app.RunFrames(3);
  RotationDetector* detector = RotationDetector::Instance();
  ASSERT_NE(detector, nullptr);
  EXPECT_EQ(detector->GetObject().Name(), "Rotation Detector");
  // Living in the persistent scene rather than beside the pages lets the detector outlast a scene
  // change.
  EXPECT_EQ(detector->GetObject().GetScene(), &app.Scenes().PersistentScene());
  EXPECT_EQ(RotationDetector::Instance(), detector) << "one for the whole run";
  EXPECT_EQ(detector->CurrentOrientation(), ScreenOrientation::Portrait);

  std::vector<ScreenOrientation> raised;
  detector->OrientationChanged().AddListener([&](ScreenOrientation o) { raised.push_back(o); });
  // Drops the start page's own entries, so the final comparison holds nothing but orientation
  // events.
  journal.clear();
  backend.SetDeviceOrientation(ScreenOrientation::LandscapeRight);
  app.RunFrame();
  EXPECT_EQ(raised, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight}));
  // The orientation is unchanged over these frames, so a detector that raised it on every frame
  // would be caught here.
  app.RunFrames(5);
  EXPECT_EQ(raised.size(), 1u) << "once per change";
  backend.SetDeviceOrientation(ScreenOrientation::PortraitUpsideDown);
  app.RunFrames(3);
  EXPECT_EQ(raised, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight,
                                                    ScreenOrientation::PortraitUpsideDown}));
  // The test's listener and the page manager are served by the same two events, and the manager
  // forwards each to its current page.
  EXPECT_EQ(journal, (Journal{"Only:OrientationChanged(4)", "Only:OrientationChanged(2)"}));
}

TEST(RotationDetectorTest, NoNewDetectorOnceTheOldOneWasDestroyedInTheSameRun) {
  Application app;
  RotationDetector* detector = RotationDetector::Instance();
  ASSERT_NE(detector, nullptr);
  // Destroys the detector while the application is still alive. From then on Instance returns null
  // instead of creating another, so code that runs during shutdown has to check the result.
  Object::DestroyImmediate(&detector->GetObject());
  EXPECT_EQ(RotationDetector::Instance(), nullptr) << "shutting down: nothing is made again";
}

// The bar on making a new detector belongs to one application: after the test above destroyed its
// detector, a new Application in the same process gets one again.
TEST(RotationDetectorTest, ANewApplicationGetsAFreshDetector) {
  Application app;
  EXPECT_NE(RotationDetector::Instance(), nullptr);
}

}  // namespace
