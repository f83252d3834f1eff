/*
 * Steps value animations through a frame loop of fixed length and checks the values, callbacks and
 * lifetimes they produce. A tween is created through the static factories, configured by chained
 * setters and then advanced by the application's frames. Its setter lambda writes into a test
 * variable that is compared after a chosen number of frames. The later tests put tweens into
 * sequences, where appending, joining and inserting decide when each part starts. The easing
 * curves are checked on their own, without an application.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Tween.h"

using namespace Quorvane::Engine;

namespace {

// Eight frames make one second, and the frame counts in the tests below follow from that.
class TweenTest : public ::testing::Test {
 protected:
  // Binary fractions of a second keep the float arithmetic exact.
  TweenTest() { app.SetFrameStep(0.125); }
  Application app;
  float value = 0;
  // Both lambdas capture the fixture. The getter supplies the start value, and it is read when the
  // tween begins to move, not when it is created.
  TweenPtr FloatTo(float end, float duration) {
    return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, which relies on Linear being the first value, InOutElastic the last,
  // and no gaps between them.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << e;
    EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << e;
    // Points just inside the ends catch a curve that returns the right value at 0 and 1 but jumps
    // next to them.
    EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.05f) << e;
    EXPECT_NEAR(EaseValue(ease, 0.001f), 0.0f, 0.05f) << e;
  }
}

TEST(EaseTest, ShapesDifferWhereTheyShould) {
  struct Case {
    Ease E;
    float T;
    float Expected;
  };
  // The values follow from the usual formulas. InOutQuad at 0.25 is 2 × 0.25² = 0.125, InSine at
  // 0.5 is 1 − cos(45°) = 0.29289, and OutExpo at 0.5 is 1 − 2⁻⁵ = 0.96875.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InSine, 0.5f, 0.29289f},  {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InCirc, 0.5f, 0.13397f}, {Ease::OutCirc, 0.5f, 0.86603f},
      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.E, c.T), c.Expected, 1e-4f) << static_cast<int>(c.E);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back pulls back first";
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f) << "back overshoots";
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1.0f) << "elastic overshoots";
}

TEST_F(TweenTest, RunsFromTheCurrentValueOverItsDurationThenCompletes) {
  value = 10;
  int completes = 0, updates = 0;
  auto t = FloatTo(20, 1.0f)->OnComplete([&] { ++completes; })->OnUpdate([&] { ++updates; });
  // Four frames are 0.5 s, half of the way from 10 to 20.
  app.RunFrames(4);
  EXPECT_NEAR(value, 15, 1e-3f);
  EXPECT_FALSE(t->IsComplete());
  app.RunFrames(4);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_EQ(completes, 1);
  // One update for each of the 8 frames, the finishing one included.
  EXPECT_EQ(updates, 8);
  // Further frames must neither complete the tween again nor keep it in the active list.
  app.RunFrames(3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesTheStartValueLate) {
  value = 0;
  // The 0.5 s delay covers 4 frames, and the 1 s duration starts counting after it.
  FloatTo(10, 1.0f)->SetDelay(0.5f);
  app.RunFrames(2);
  value = 4;  // changed during the delay: the tween starts from here
  app.RunFrames(2);  // 0.5 s: delay over
  EXPECT_FLOAT_EQ(value, 4);
  app.RunFrames(4);
  // Halfway from the late start value 4 to 10 is 7. A start value taken at creation would have
  // given 5.
  EXPECT_NEAR(value, 7, 1e-3f);
  app.RunFrames(4);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, RestartAndPingPongLoops) {
  std::vector<float> seen;
  int steps = 0, completes = 0;
  Tween::Value<float>(0, 1, 0.5f, [&](float v) { seen.push_back(v); })
      ->SetLoops(3, LoopType::PingPong)
      ->OnStepComplete([&] { ++steps; })
      ->OnComplete([&] { ++completes; });
  app.RunFrames(12);
  // Each pass takes 4 frames and every second one runs backwards. With three passes the value ends
  // at 1, and the turning points are not set twice.
  const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);

  seen.clear();
  Tween::Value<float>(0, 1, 0.5f, [&](float v) { seen.push_back(v); })->SetLoops(2, LoopType::Restart);
  app.RunFrames(10);
  // The frame that ends the first pass already shows the start of the second, so 0 appears where 1
  // might be expected. Only the last pass stays at 1. Ten frames give 8 values, as the tween is
  // over after the eighth.
  const std::vector<float> restart = {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1};
  ASSERT_EQ(seen.size(), restart.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], restart[i], 1e-4f) << i;
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
  int target = 0;
  // The integer serves as an identity only: its address is the key for finding the tween, and its
  // value is not used.
  auto t = FloatTo(1, 0.2f)->SetLoops(-1, LoopType::PingPong)->SetTarget(&target);
  // 50 frames are 6.25 s, more than 31 passes of 0.2 s, and the tween is still active.
  app.RunFrames(50);
  EXPECT_TRUE(t->IsActive());
  EXPECT_TRUE(Tween::IsTweening(&target));
  EXPECT_EQ(Tween::KillTweensOf(&target), 1);
  EXPECT_FALSE(Tween::IsTweening(&target));
}

TEST_F(TweenTest, KillByTargetWithAndWithoutComplete) {
  int a = 0, b = 0;
  float va = 0, vb = 0;
  int aComplete = 0, bComplete = 0, aKilled = 0;
  Tween::Value<float>(0, 1, 1.0f, [&](float v) { va = v; })
      ->SetTarget(&a)
      ->OnComplete([&] { ++aComplete; })
      ->OnKill([&] { ++aKilled; });
  Tween::Value<float>(0, 1, 1.0f, [&](float v) { vb = v; })->SetTarget(&b)->OnComplete([&] { ++bComplete; });
  app.RunFrames(3);
  // Without completion the value stays at 3 × 0.125 = 0.375, and the kill callback runs instead of
  // the complete callback.
  EXPECT_EQ(Tween::KillTweensOf(&a, false), 1);
  // With completion the value jumps to its end and the complete callback runs once.
  EXPECT_EQ(Tween::KillTweensOf(&b, true), 1);
  EXPECT_NEAR(va, 0.375f, 1e-4f) << "killed where it stood";
  EXPECT_FLOAT_EQ(vb, 1.0f) << "completed on kill";
  EXPECT_EQ(aComplete, 0);
  EXPECT_EQ(aKilled, 1);
  EXPECT_EQ(bComplete, 1);
  app.RunFrames(10);
  EXPECT_NEAR(va, 0.375f, 1e-4f);
  EXPECT_EQ(Tween::KillTweensOf(&a), 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
  float scaled = 0, unscaled = 0;
  Tween::Value<float>(0, 1, 1.0f, [&](float v) { scaled = v; });
  Tween::Value<float>(0, 1, 1.0f, [&](float v) { unscaled = v; })->SetUnscaled();
  app.SetTimeScale(0.5f);
  // Four frames are 0.5 s of real time but 0.25 s at half speed.
  app.RunFrames(4);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, LinkedTweenDiesQuietlyWithItsObject) {
  auto life = std::make_shared<LifeToken>();
  int completes = 0;
  FloatTo(1, 1.0f)->SetLink(life)->OnComplete([&] { ++completes; });
  app.RunFrames(2);
  // Marks the linked object as gone. From then on the tween leaves the value alone and drops out
  // of the active list without calling OnComplete.
  life->Alive = false;
  const float at = value;
  app.RunFrames(12);
  EXPECT_FLOAT_EQ(value, at);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceAppendsJoinsInsertsIntervalsAndCallbacks) {
  float x = 0, y = 0;
  std::vector<std::string> log;
  int owner = 0;
  auto seq = Tween::NewSequence();
  // The timeline is: first tween 0 to 0.5 s, joined tween 0 to 0.25 s beside it, callback at 0.5
  // s, interval to 0.75 s, last tween to 1 s. The inserted callback sits at 0.125 s whatever its
  // place in the chain.
  seq->Append(Tween::Value<float>(0, 1, 0.5f, [&](float v) { x = v; }))
      ->Join(Tween::Value<float>(0, 2, 0.25f, [&](float v) { y = v; }))
      ->AppendCallback([&] { log.push_back("mid@" + std::to_string(app.FrameCount())); })
      ->AppendInterval(0.25f)
      ->Append(Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.25f))
      ->InsertCallback(0.125f, [&] { log.push_back("early@" + std::to_string(app.FrameCount())); })
      ->OnComplete([&] { log.push_back("done@" + std::to_string(app.FrameCount())); });
  seq->SetTarget(&owner);
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  app.RunFrames(2);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_NEAR(y, 2.0f, 1e-4f) << "the joined tween ran beside the first and ended";
  app.RunFrames(4);  // 0.75 s: the interval is over
  EXPECT_NEAR(x, 1.0f, 1e-4f);
  app.RunFrame();  // 0.875 s: the last tween started from x = 1
  // Halfway from 1 to 5. The getter was read when this child's turn came, not when the sequence
  // was put together.
  EXPECT_NEAR(x, 3.0f, 1e-4f);
  app.RunFrame();
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  // At 0.125 s a frame, the times 0.125, 0.5 and 1 s fall on frames 1, 4 and 8.
  EXPECT_EQ(log, (std::vector<std::string>{"early@1", "mid@4", "done@8"}));
  EXPECT_FALSE(Tween::IsTweening(&owner));
}

TEST_F(TweenTest, LoopedSequencesReplayTheirChildrenAndCallbacks) {
  float x = 0;
  int callbacks = 0, steps = 0;
  auto seq = Tween::NewSequence();
  seq->Append(Tween::Value<float>(0, 1, 0.5f, [&](float v) { x = v; }))->InsertCallback(0.25f, [&] { ++callbacks; });
  seq->SetLoops(2, LoopType::Restart)->OnStepComplete([&] { ++steps; });
  app.RunFrames(5);  // 0.625 s: into the second loop
  // 0.125 s into the second loop the child is at a quarter again, and the callback at 0.25 s has
  // fired in the first loop only.
  EXPECT_NEAR(x, 0.25f, 1e-4f);
  EXPECT_EQ(callbacks, 1);
  app.RunFrames(3);
  EXPECT_NEAR(x, 1.0f, 1e-4f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(seq->IsComplete());

  std::vector<float> seen;
  auto yoyo = Tween::NewSequence();
  yoyo->Append(Tween::Value<float>(0, 1, 0.25f, [&](float v) { seen.push_back(v); }));
  yoyo->AppendInterval(0.25f);
  yoyo->SetLoops(2, LoopType::PingPong);
  // Two passes of 0.5 s take 8 frames, yet only 4 of them set a value. The backward pass goes
  // through the interval first.
  app.RunFrames(8);
  // Forward, a still interval (a finished child is not set again), then backwards to the start.
  const std::vector<float> expected = {0.5f, 1, 0.5f, 0};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
}

TEST_F(TweenTest, KillingASequenceByAChildsTarget) {
  int child = 0;
  float x = 0;
  auto seq = Tween::NewSequence();
  seq->Append(Tween::Value<float>(0, 1, 1.0f, [&](float v) { x = v; })->SetTarget(&child));
  app.RunFrame();
  EXPECT_TRUE(Tween::IsTweening(&child));
  // The target was set on the child alone. The lookup still finds it inside the sequence, counts
  // one kill and carries x to its end.
  EXPECT_EQ(Tween::KillTweensOf(&child, true), 1);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(&child));
}

TEST_F(TweenTest, TweensKeepTheLoopAwakeUntilDone) {
  app.RunFrame();
  EXPECT_TRUE(app.IsIdle());
  FloatTo(1, 0.3f);
  EXPECT_FALSE(app.IsIdle());
  // The third frame stands at 0.375 s, past the 0.3 s duration, so the tween finishes there.
  app.RunFrames(3);
  app.RunFrame();  // the change of the last step is drawn
  EXPECT_TRUE(app.IsIdle());
}

TEST_F(TweenTest, ColourAndVectorValues) {
  Color c{0, 0, 0, 1};
  Vector2 p{0, 0};
  Tween::Value<Color>(Color{0, 0, 0, 1}, Color{1, 0.5f, 0, 0}, 1.0f, [&](Color v) { c = v; });
  Tween::Value<Vector2>(Vector2{0, 0}, Vector2{10, -10}, 1.0f, [&](Vector2 v) { p = v; })->SetEase(Ease::InQuad);
  app.RunFrames(4);
  EXPECT_NEAR(c.R, 0.5f, 1e-4f);
  EXPECT_NEAR(c.G, 0.25f, 1e-4f);
  EXPECT_NEAR(c.A, 0.5f, 1e-4f);
  // InQuad turns half the time into a quarter of the way, so 10 becomes 2.5. The colour uses the
  // default ease and stands at half.
  EXPECT_NEAR(p.X, 2.5f, 1e-4f);
  EXPECT_NEAR(p.Y, -2.5f, 1e-4f);
}

}  // namespace
