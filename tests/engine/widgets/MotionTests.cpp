/*
 * Steps animators and particle emitters by exact amounts of time and compares the results with
 * values worked out by hand. Advance and Simulate move one component directly, while Frame and
 * RunFor go through the application clock. Ranges are closed to a single value where randomness
 * would blur a result. What is visible is judged from the calls recorded by a fake renderer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/FakeRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

class MotionTest : public ::testing::Test, public UiFixture {
 protected:
  // Empties the record before drawing and returns a copy, so one result can be kept while another
  // pass is drawn.
  std::vector<DrawCall> Draw() {
    renderer.Calls.clear();
    UiSystem::DrawCanvases(renderer, nullptr);
    return renderer.Calls;
  }
  FakeRenderer renderer;
};

class AnimatorTest : public MotionTest {
 protected:
  void SetUp() override {
    // The animator sits on the parent and its tracks reach the lamp by name, so the lamp must be a
    // child of the root.
    root = Box("Light", {0, 0, 400, 400});
    lamp = Box("Lamp", {0, 0, 100, 100}, root);
    group = lamp->AddComponent<CanvasGroup>();
    animator = root->AddComponent<Animator>();
    animator->AddState({"Off", {AnimTrack::Alpha("Lamp", 0, 0, 0, 0)}});
    // Flash lasts 0.5: alpha rises over 0-0.2 and falls over 0.3-0.5, the move takes the whole
    // time, and the picture changes at 0.25. Track arguments run from value, to value, start,
    // duration.
    AnimatorState flash{"Flash",
                        {AnimTrack::Alpha("Lamp", 0, 1, 0, 0.2f), AnimTrack::Alpha("Lamp", 1, 0, 0.3f, 0.2f),
                         AnimTrack::Move("Lamp", {0, 0}, {100, 0}, 0, 0.5f),
                         AnimTrack::SpriteSwap("Lamp", "lamp-lit.svg", 0.25f)}};
    flash.Next = "Off";
    animator->AddState(flash);
    AnimatorState pulse{"Pulse", {AnimTrack::Scale("Lamp", {1, 1}, {2, 2}, 0, 1)}};
    pulse.Loop = true;
    animator->AddState(pulse);
    // This transition applies in Off alone, while the "*" one below can be taken from another
    // state too.
    animator->AddTransition("Off", "Alarm", "Flash");
    animator->AddTransition("*", "Calm", "Pulse");
    animator->SetDefaultState("Off");
    animator->OnStateEnd.AddListener([this](const std::string& s) { ended.push_back(s); });
    // Runs one frame so that the default state has been entered before a test begins.
    Frame();
    ended.clear();  // the default state is empty and ended in that first frame
  }
  Object* root = nullptr;
  Object* lamp = nullptr;
  CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> ended;
};

TEST_F(AnimatorTest, TriggersFollowTransitionsAndTimelinesDriveTheElements) {
  EXPECT_TRUE(animator->IsInState("Off"));
  // A trigger without a matching transition returns false and leaves the state as it was.
  EXPECT_FALSE(animator->Trigger("Unknown"));
  EXPECT_FALSE(animator->Trigger("Nothing"));
  EXPECT_TRUE(animator->Trigger("Alarm"));
  EXPECT_TRUE(animator->IsInState("Flash"));
  EXPECT_FALSE(animator->Trigger("Alarm")) << "no transition from Flash on Alarm";
  animator->Advance(0.1f);
  // At 0.1 the first fade is half done, 0.1 / 0.2 = 0.5, and the move has covered 0.1 / 0.5 of
  // 100, which is 20.
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(lamp->Transform().AnchoredPosition().X, 20, 1e-3f);
  animator->Advance(0.15f);  // 0.25: lit, before the fade-out track begins
  EXPECT_NEAR(group->Alpha(), 1, 1e-4f) << "a later track on the same property waits for its start";
  EXPECT_EQ(lamp->GetComponent<Image>()->PicturePath(), "lamp-lit.svg");
  animator->Advance(0.15f);  // 0.4
  // The second fade began at 0.3, so at 0.4 it is halfway from 1 down to 0.
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(ended.empty());
  animator->Advance(0.2f);  // past the end: ends once, then moves on to Next
  EXPECT_EQ(ended, (std::vector<std::string>{"Flash"}));
  EXPECT_TRUE(animator->IsInState("Off"));
  // Off has an alpha track but no move, so the lamp stays where Flash left it. Entering a state
  // does not reset properties it has no track for.
  EXPECT_NEAR(lamp->Transform().AnchoredPosition().X, 100, 1e-3f);
  animator->Advance(1);
  EXPECT_EQ(ended, (std::vector<std::string>{"Flash", "Off"})) << "a zero-length state ends at once, once";
  animator->Advance(1);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(AnimatorTest, AnyStateTransitionPlayStateAndLoopingEnds) {
  EXPECT_TRUE(animator->Trigger("Calm"));
  EXPECT_TRUE(animator->IsInState("Pulse"));
  animator->Advance(0.5f);
  // Halfway through a scale from 1 to 2 gives 1.5.
  EXPECT_NEAR(lamp->Transform().LocalScale().X, 1.5f, 1e-4f);
  animator->Advance(2.25f);  // two passes complete, three quarters into the third
  // The clock has reached 0.5 + 2.25 = 2.75. One large step still reports both completed passes,
  // and the remaining 0.75 gives a scale of 1.75.
  EXPECT_EQ(ended, (std::vector<std::string>{"Pulse", "Pulse"}));
  EXPECT_NEAR(lamp->Transform().LocalScale().X, 1.75f, 1e-4f);
  // An unknown name is refused without disturbing the running state.
  EXPECT_FALSE(animator->Play("Missing"));
  EXPECT_TRUE(animator->IsInState("Pulse"));
  // Play needs no transition: none leads from Pulse to Flash. The first pose is applied at once,
  // before time advances.
  EXPECT_TRUE(animator->Play("Flash"));
  EXPECT_FLOAT_EQ(animator->StateTime(), 0);
  EXPECT_NEAR(group->Alpha(), 0, 1e-4f) << "entering a state shows its first pose";
  // Frames advance it on the game clock too.
  app.RunFor(1.0);
  // One second is longer than Flash's 0.5, so Next has already led back to Off.
  EXPECT_TRUE(animator->IsInState("Off"));
}

TEST_F(MotionTest, EmitterBurstsRatesAgesAndStopsWithItsChildren) {
  Object* host = Box("Sparks", {500, 500, 10, 10});
  host->GetComponent<Image>()->SetEnabled(false);
  auto* sparks = host->AddComponent<ParticleEmitter>();
  // A reference to the emitter's own settings, so the lines below configure it directly.
  ParticleSettings& s = sparks->Settings();
  s.Rate = 20;
  s.Burst = 5;
  // Equal minimum and maximum take the randomness out, here and for speed.
  s.LifetimeMin = s.LifetimeMax = 0.5f;
  s.SpeedMin = s.SpeedMax = 100;
  s.Direction = 0;
  s.Spread = 0;
  s.Gravity = {0, 400};
  Object* childHost = Object::Create("Embers", host);
  auto* embers = childHost->AddComponent<ParticleEmitter>();
  embers->Settings().Rate = 0;
  embers->Settings().Burst = 3;
  EXPECT_FALSE(sparks->IsAlive());
  sparks->Play();
  // The burst appears within Play itself, before time is simulated.
  EXPECT_EQ(sparks->ParticleCount(), 5u);
  EXPECT_EQ(embers->ParticleCount(), 3u) << "children play with the parent";
  sparks->Simulate(0.25f);
  // A rate of 20 over 0.25 adds 5 to the burst of 5.
  EXPECT_EQ(sparks->ParticleCount(), 10u);
  const Particle& first = sparks->Particles().front();
  // The front particle comes from the burst. Its position counts from the emitter, not from the
  // host's 500: 100 * 0.25 = 25 along X, as direction 0 points right. Gravity adds 400 * 0.25 =
  // 100 to the downward speed.
  EXPECT_NEAR(first.Position.X, 25, 1e-3f);
  EXPECT_NEAR(first.Velocity.Y, 100, 1e-3f) << "gravity pulls down";
  sparks->Simulate(0.25f);  // five more arrive; the burst and the first five reach their lifetime
  EXPECT_EQ(sparks->ParticleCount(), 5u);
  sparks->Stop();
  EXPECT_FALSE(sparks->IsEmitting());
  EXPECT_FALSE(embers->IsEmitting());
  EXPECT_TRUE(sparks->IsAlive()) << "particles in flight live out their lives";
  // Nothing new is emitted after Stop, and 0.3 more takes the last five past their lifetime of
  // 0.5.
  sparks->Simulate(0.3f);
  EXPECT_EQ(sparks->ParticleCount(), 0u);
  EXPECT_FALSE(sparks->IsAlive());
  sparks->Play();
  // With both flags set, Stop clears live particles at once, in the child as well, instead of
  // letting them live out their time.
  sparks->Stop(true, true);
  EXPECT_EQ(sparks->ParticleCount(), 0u);
  EXPECT_EQ(embers->ParticleCount(), 0u);
}

TEST_F(MotionTest, EmitterDrawsFadingShrinkingParticlesAndHonoursDuration) {
  Object* host = Box("Confetti", {0, 0, 100, 100});
  host->GetComponent<Image>()->SetEnabled(false);
  auto* confetti = host->AddComponent<ParticleEmitter>();
  ParticleSettings& s = confetti->Settings();
  s.Rate = 0;
  s.Burst = 1;
  s.SpeedMin = s.SpeedMax = 0;
  s.LifetimeMin = s.LifetimeMax = 1;
  s.StartColor = {1, 0, 0, 1};
  s.EndColor = {1, 0, 0, 0};
  s.StartSize = 40;
  s.EndSize = 20;
  confetti->Play();
  confetti->Simulate(0.5f);
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Kind, "rounded");
  // Half of the lifetime of 1 has passed, so alpha is midway from 1 to 0 and size midway from 40
  // to 20, which is 30.
  EXPECT_NEAR(calls[0].Tint.A, 0.5f, 1e-4f);
  EXPECT_NEAR(calls[0].Where.Corners[1].X - calls[0].Where.Corners[0].X, 30, 1e-3f);
  // A timed emitter stops by itself.
  s.Burst = 0;
  s.Rate = 10;
  s.Duration = 0.5f;
  confetti->Play();
  // Seven steps reach 0.7, past the duration of 0.5, so emission ends at 10 * 0.5 = 5 particles.
  // They live for 1 and are all still there. The particle from the first half cannot add to the
  // count, since 0.5 + 0.7 exceeds its lifetime.
  for (int i = 0; i < 7; ++i) confetti->Simulate(0.1f);
  EXPECT_FALSE(confetti->IsEmitting());
  EXPECT_EQ(confetti->ParticleCount(), 5u);
}

TEST_F(MotionTest, CoinSpinSquashesTheDrawnQuadHorizontally) {
  Object* coin = Box("Coin", {400, 400, 200, 200});
  // The pivot is put in the middle, so the anchored position of 500 is also the centre that the
  // squash must keep.
  coin->Transform().SetPivot({0.5f, 0.5f});
  coin->Transform().SetAnchoredPosition({500, 500});
  coin->GetComponent<Image>()->SetCornerRadius(100);
  // The width is signed: right corner minus left corner, so a mirrored quad gives a negative
  // number.
  auto width = [&] {
    const auto calls = Draw();
    const Quad& q = calls.at(0).Where;
    return q.Corners[1].X - q.Corners[0].X;
  };
  auto center = [&] {
    const auto calls = Draw();
    const Quad& q = calls.at(0).Where;
    return (q.Corners[0].X + q.Corners[1].X) * 0.5f;
  };
  EXPECT_NEAR(width(), 200, 1e-3f);
  coin->Transform().SetYRotation(60);
  // The width scales with the cosine of the angle: cos 60 is 0.5, so 200 becomes 100, and at 180
  // it becomes -200.
  EXPECT_NEAR(width(), 100, 1e-3f);
  EXPECT_NEAR(center(), 500, 1e-3f) << "the squash is about the pivot";
  const auto calls = Draw();
  EXPECT_NEAR(calls[0].Where.Corners[3].Y - calls[0].Where.Corners[0].Y, 200, 1e-3f) << "height stays";
  coin->Transform().SetYRotation(180);
  EXPECT_NEAR(std::fabs(width()), 200, 1e-3f);
  EXPECT_LT(width(), 0) << "the back face shows mirrored";
  // The animator drives it like any other property.
  auto* animator = coin->AddComponent<Animator>();
  animator->AddState({"Spin", {AnimTrack::YRotation("", 0, 90, 0, 1)}});
  animator->Play("Spin");
  animator->Advance(0.5f);
  // Half of a one-second turn to 90 degrees is 45, so the width is about 141.4. The track also
  // overrides the 180 degrees set by hand above.
  EXPECT_NEAR(width(), 200 * std::cos(45 * 3.14159265f / 180), 1e-2f);
}

}  // namespace

namespace {

TEST_F(MotionTest, EmitterWithAPictureLoadsItOnceAtParticleSizeAndSpinsIt) {
  Object* host = Box("Stars", {300, 300, 10, 10});
  host->GetComponent<Image>()->SetEnabled(false);
  auto* stars = host->AddComponent<ParticleEmitter>();
  ParticleSettings& s = stars->Settings();
  s.Picture = "star.svg";
  s.Rate = 0;
  s.Burst = 3;
  s.SpeedMin = s.SpeedMax = 0;
  // A constant size keeps the requested picture size at 40 throughout, so one load can serve all
  // the draws.
  s.StartSize = s.EndSize = 40;
  s.SpinMin = s.SpinMax = 90;  // a quarter turn per second
  stars->Play();
  // Draws once before time moves, so the load count below covers two passes.
  Draw();
  stars->Simulate(0.5f);
  const auto calls = Draw();
  ASSERT_EQ(calls.size(), 3u);
  // Three particles drawn in two passes share a single load, requested at the particle's size.
  EXPECT_EQ(renderer.Loads, (std::vector<std::string>{"star.svg@40x40"}));
  for (const auto& call : calls) {
    EXPECT_EQ(call.Kind, "quad");
    EXPECT_NE(call.Picture, nullptr);
    // Born upright, 45 degrees on: the top edge runs diagonally, the corners stay 40 apart.
    const Vec2 a = call.Where.Corners[0], b = call.Where.Corners[1];
    // 90 degrees per second for 0.5 is 45 degrees, so the right end of the top edge is about 28.28
    // lower than the left. Y grows downward, which makes this a clockwise turn.
    EXPECT_NEAR(b.Y - a.Y, 40 * std::sin(45 * 3.14159265f / 180), 1e-2f);
    EXPECT_NEAR(Distance(a, b), 40, 1e-2f);
  }
}

}  // namespace
