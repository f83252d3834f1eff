/*
 * Checks small layout helpers by giving them objects of known size and comparing the sizes, scales
 * and thresholds they produce. The layout tests share a canvas fixture and either force a rebuild
 * or run a frame before they read a result, because a changed property only marks the layout as
 * pending. The drag threshold and animator tests build their own Application, since they depend on
 * which objects exist when a component is added and when the first frame runs.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/AspectRatioLayoutElement.h"
#include "ui/Build.h"
#include "ui/DelayedAnimatorInitializer.h"
#include "ui/FitToParent.h"
#include "ui/MultiAxisContentSizeFitter.h"
#include "ui/PhysicalDragThreshold.h"

using namespace Quorvane::Engine;
using namespace Quorvane::UI;
using namespace Quorvane::UI::Testing;
namespace Workaround = Quorvane::Workaround;

namespace {

class LayoutHelperTest : public ::testing::Test, public UiFixture {
 protected:
  // Without a parent the object goes directly on the canvas.
  Object* Sized(const std::string& name, Vector2 size, Object* parent = nullptr) {
    return Build::Placed(parent ? *parent : *canvasObject, name, {0, 0}, size);
  }
};

TEST_F(LayoutHelperTest, AspectRatioElementAsksForTheSizeThatKeepsItsRatio) {
  Object* parent = Sized("Parent", {400, 300});
  Object* child = Sized("Child", {10, 10}, parent);
  // The size comes from the parent and not from the child's own 10 by 10: a width of 400 at ratio
  // 2 asks for a height of 200.
  auto* element = child->AddComponent<AspectRatioLayoutElement>(2.0f, FitTo::Horizontal);
  EXPECT_EQ(element->MinHeight(), 200);
  EXPECT_EQ(element->PreferredHeight(), 200);
  EXPECT_EQ(element->MinWidth(), -1) << "no width opinion";
  EXPECT_EQ(element->PreferredWidth(), -1);
  EXPECT_EQ(element->FlexibleWidth(), -1);
  EXPECT_EQ(element->FlexibleHeight(), -1);
  EXPECT_EQ(element->LayoutPriority(), 1);
  EXPECT_EQ(LayoutUtility::GetPreferredHeight(child->Transform()), 200) << "the layout pass hears it";

  // Now the parent's height leads: 300 times 2 gives a width of 600, and the height is left to
  // others.
  element->SetFitTo(FitTo::Vertical);
  EXPECT_EQ(element->MinWidth(), 600);
  EXPECT_EQ(element->PreferredWidth(), 600);
  EXPECT_EQ(element->MinHeight(), -1);

  // In a column that sizes its children, the child gets the derived height.
  Object* column = Sized("Column", {400, 1000});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  // The group must control the height, or it would not apply the height the child asks for. Forced
  // expansion is turned off below, because the spare room in the 1000 high column would otherwise
  // stretch the card.
  group->SetChildControlHeight(true);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandHeight(false);
  Object* card = Sized("Card", {10, 10}, column);
  card->AddComponent<AspectRatioLayoutElement>(4.0f, FitTo::Horizontal);
  LayoutRebuilder::ForceRebuildLayoutImmediate(column->Transform());
  // The card is given the column's width of 400, and at ratio 4 that makes a height of 100.
  EXPECT_FLOAT_EQ(card->Transform().Size().Y, 100);
}

TEST_F(LayoutHelperTest, MultiAxisFitterTakesThePreferredSizeUpToItsBound) {
  Object* box = Sized("Box", {10, 10});
  auto* preferred = box->AddComponent<LayoutElement>();
  preferred->SetPreferredWidth(500);
  preferred->SetPreferredHeight(80);
  preferred->SetMinWidth(120);
  preferred->SetMinHeight(60);
  // Width takes the preferred 500 and is cut to the bound of 300. Height takes the minimum of 60,
  // not the preferred 80, and its bound of 0 sets no limit.
  auto* fitter = box->AddComponent<MultiAxisContentSizeFitter>(FitMode::PreferredSize, FitMode::MinSize, 300.0f, 0.0f);
  LayoutRebuilder::ForceRebuildLayoutImmediate(box->Transform());
  EXPECT_FLOAT_EQ(box->Transform().Size().X, 300) << "bounded";
  EXPECT_FLOAT_EQ(box->Transform().Size().Y, 60) << "minimum, unbounded";
  EXPECT_TRUE(fitter->Driven().Width);
  EXPECT_TRUE(fitter->Driven().Height);

  fitter->SetMaxWidth(0);
  LayoutRebuilder::ForceRebuildLayoutImmediate(box->Transform());
  EXPECT_FLOAT_EQ(box->Transform().Size().X, 500) << "0 means no bound";

  fitter->SetHorizontalFit(FitMode::Unconstrained);
  // A width set by hand shows whether the fitter writes to the freed axis: 42 matches none of the
  // sizes the element asks for.
  box->Transform().SetSize({42, box->Transform().Size().Y});
  LayoutRebuilder::ForceRebuildLayoutImmediate(box->Transform());
  EXPECT_FLOAT_EQ(box->Transform().Size().X, 42) << "an unconstrained axis is left alone";
  EXPECT_FALSE(fitter->Driven().Width);
}

TEST_F(LayoutHelperTest, SettingAFitterPropertyToItsValueMarksNothing) {
  Object* box = Sized("Box", {10, 10});
  auto* fitter = box->AddComponent<MultiAxisContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained, 300.0f);
  // Adding the fitter may mark the layout. The frame clears that, so a mark seen later comes from
  // a setter.
  Frame();
  ASSERT_FALSE(LayoutRebuilder::IsPending(box->Transform()));
  fitter->SetMaxWidth(300);
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  EXPECT_FALSE(LayoutRebuilder::IsPending(box->Transform()));
  fitter->SetMaxWidth(250);
  EXPECT_TRUE(LayoutRebuilder::IsPending(box->Transform()));
  // Clears the mark left by the width, so the next check tests the height setter alone.
  Frame();
  // The change is marked even though the vertical axis is unconstrained.
  fitter->SetMaxHeight(10);
  EXPECT_TRUE(LayoutRebuilder::IsPending(box->Transform()));
}

TEST_F(LayoutHelperTest, FitToParentScalesToTheParentsHeightAndFollowsItsResizes) {
  Object* parent = Sized("Frame", {600, 900});
  parent->Transform().SetRotation(90);
  Object* child = Sized("Art", {200, 300}, parent);
  // The offset is there to be cleared: fitting moves the child back to the parent's centre point
  // as well as scaling it.
  child->Transform().SetAnchoredPosition({77, 55});
  auto* fit = child->AddComponent<FitToParent>();
  // The informer is given the finished fitter by pointer, so the fitter has to be added first.
  parent->AddComponent<ResizeInformer>(std::vector<FitToParent*>{fit});
  // 900 / 300 gives 3, but so would the widths, 600 / 200. The resize below tells them apart: 450
  // / 300 is 1.5 while the width ratio stays 3.
  EXPECT_FLOAT_EQ(child->Transform().LocalScale().X, 3);
  EXPECT_FLOAT_EQ(child->Transform().LocalScale().Y, 3);
  EXPECT_EQ(child->Transform().AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(child->Transform().Rotation(), 90);
  Frame();
  parent->Transform().SetSize({600, 450});
  Frame();
  EXPECT_FLOAT_EQ(child->Transform().LocalScale().X, 1.5f) << "told by the informer";
  fit->SetEnabled(false);
  // An active fitter would go to 1200 / 300 = 4, so staying at 1.5 shows that disabling it took
  // effect.
  parent->Transform().SetSize({600, 1200});
  Frame();
  EXPECT_FLOAT_EQ(child->Transform().LocalScale().X, 1.5f) << "a disabled fitter stays put";
}

struct DpiCase {
  float Dpi;
  float Start;
  float Expected;
};

class DragThresholdTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DragThresholdTest, FollowsTheScreensPixelDensity) {
  const DpiCase c = GetParam();
  HeadlessOptions options;
  options.Width = 200;
  options.Height = 200;
  options.Dpi = c.Dpi;
  HeadlessBackend backend(options);
  // Declared after the backend it points to, so it is destroyed before it.
  Application app(&backend);
  Object* o = Object::Create("EventSystem");
  auto* events = o->AddComponent<EventSystem>();
  // Set before the component is added, because the component takes its default from the event
  // system's threshold at that time or on its first frame.
  events->SetDragThreshold(c.Start);
  auto* threshold = o->AddComponent<PhysicalDragThreshold>();
  app.RunFrame();
  EXPECT_EQ(threshold->defaultDragThreshold, c.Start) << "taken from the event system";
  EXPECT_EQ(events->DragThreshold(), c.Expected);
}

// The expected values fit start * dpi / 144 as a whole number: 5 * 288 / 144 is 10, 5 * 100 / 144
// is 3.47 and gives 3, and 10 * 420 / 144 is 29.17 and gives 29. At 144 the start value is
// unchanged.
INSTANTIATE_TEST_SUITE_P(Dpi, DragThresholdTest,
                         ::testing::Values(DpiCase{288, 5, 10}, DpiCase{100, 5, 3}, DpiCase{144, 5, 5},
                                           DpiCase{420, 10, 29}));

TEST(DragThresholdTest, WithoutAnEventSystemNothingChanges) {
  Application app;
  auto* threshold = Object::Create("Lonely")->AddComponent<PhysicalDragThreshold>();
  app.RunFrame();
  EXPECT_EQ(threshold->defaultDragThreshold, 5.0f);
  // The direct call has to cope with the missing event system too, not just the automatic one at
  // start-up.
  threshold->SetDragThreshold();
  EXPECT_FALSE(threshold->eventSystem);
}

TEST(DelayedAnimatorInitializerTest, GivesTheControllerWhenCreatedAndLetsItGoWhenDestroyed) {
  Application app;
  // The path is the key that links this controller to the initializer below. The function builds a
  // new controller on each call, so nothing is shared through captured state.
  Workaround::AnimatorControllers::Register("Animations/Blink", [] {
    Workaround::AnimatorController c;
    c.States.push_back(AnimatorState{"Idle", {}});
    c.States.push_back(AnimatorState{"Blink", {AnimTrack::Alpha("", 1, 0, 0, 0.2f)}});
    c.Transitions.push_back({"Idle", "Go", "Blink"});
    c.DefaultState = "Idle";
    return c;
  });
  Object* o = Object::Create("Light");
  o->AddComponent<CanvasGroup>();
  auto* animator = o->AddComponent<Animator>();
  EXPECT_FALSE(animator->HasState("Blink"));
  // The states are there as soon as the component is added, before any frame has run.
  auto* init = o->AddComponent<Workaround::DelayedAnimatorInitializer>("Animations/Blink");
  EXPECT_EQ(init->GetAnimator(), animator);
  EXPECT_TRUE(animator->HasState("Blink"));
  EXPECT_TRUE(Workaround::AnimatorControllers::IsLoaded("Animations/Blink"));
  app.RunFrame();
  EXPECT_TRUE(animator->Trigger("Go"));
  Object::Destroy(o);
  // Destroying the object is followed by a frame before the check, so that its components have
  // time to release the controller.
  app.RunFrame();
  EXPECT_FALSE(Workaround::AnimatorControllers::IsLoaded("Animations/Blink")) << "out of memory with its last user";

  // The sink is set up before the initializer with the unknown path is added, or the warning would
  // be missed.
  CaptureLogSink log;
  Object* other = Object::Create("Other");
  auto* plain = other->AddComponent<Animator>();
  // This state does not come from a controller, so it shows whether a failed load wipes what the
  // animator already had.
  plain->AddState(AnimatorState{"Own", {}});
  auto* none = other->AddComponent<Workaround::DelayedAnimatorInitializer>("Animations/Missing");
  EXPECT_EQ(none->Controller(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No animation controller at Animations/Missing"));
  auto* empty = other->AddComponent<Workaround::DelayedAnimatorInitializer>("");
  EXPECT_EQ(empty->Controller(), nullptr);
  EXPECT_TRUE(plain->HasState("Own")) << "an unset path leaves the animator's own states";
}

}  // namespace
