/*
 * Drives coroutines hosted on a component through a hand-stepped frame loop and checks when they
 * run, wait and stop. A test starts a coroutine on the fixture's host, advances the application by
 * a known number of frames, then compares frame numbers, counters or log entries with the expected
 * ones. The coroutines write into test locals or the fixture's log by reference, so those must
 * outlive the last frame run. Waiting, nesting, stopping and the loop's idle state are all seen
 * through these side effects and the returned handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace Quorvane::Engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    // At 0.1 s a step, frame n stands at n × 0.1 s, so a 0.5 s wait is due on frame 5.
    app.SetFrameStep(0.1);
    host = Object::Create("Host")->AddComponent<Host>();
  }
  // Frame in which `flag` first became true, or -1.
  Application app;
  Host* host = nullptr;
  std::vector<std::string> log;
};

// The coroutine keeps its own copy of `seconds` but only a reference to `log`, so the vector must
// live until the routine has ended.
Routine WaitSeconds(std::vector<std::string>& log, double seconds) {
  log.push_back("start");
  co_await WaitForSeconds(seconds);
  log.push_back("after@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesWhenTheTimeHasPassed) {
  auto handle = host->StartRoutine(WaitSeconds(log, 0.5));
  // "start" is present before any frame has run, so StartRoutine itself executes the body up to
  // the first co_await.
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(handle.IsRunning());
  app.RunFrames(4);  // t = 0.4
  EXPECT_EQ(log.size(), 1u);
  app.RunFrame();  // t = 0.5
  EXPECT_EQ(log.back(), "after@5");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleRealtimeWaitsDoNot) {
  // Half speed makes each 0.1 s frame worth 0.05 s of scaled time: 0.5 s then takes 10 frames
  // scaled, and 5 in real time.
  app.SetTimeScale(0.5f);
  bool scaled = false, real = false;
  int scaledFrame = 0, realFrame = 0;
  // The lambda is a named local because a lambda coroutine reaches its captures through the
  // closure object. Calling a temporary would leave the suspended body with dangling captures.
  auto scaledRoutine = [&]() -> Routine {
    co_await WaitForSeconds(0.5);
    scaled = true;
    scaledFrame = static_cast<int>(Time::FrameCount());
  };
  auto realRoutine = [&]() -> Routine {
    co_await WaitForSecondsRealtime(0.5);
    real = true;
    realFrame = static_cast<int>(Time::FrameCount());
  };
  host->StartRoutine(scaledRoutine());
  host->StartRoutine(realRoutine());
  app.RunFrames(12);
  EXPECT_TRUE(scaled);
  EXPECT_TRUE(real);
  EXPECT_EQ(realFrame, 5);
  EXPECT_EQ(scaledFrame, 10);
}

TEST_F(RoutineTest, NextFrameWaitUntilAndAsyncOperation) {
  std::vector<int64_t> frames;
  bool gate = false;
  auto op = std::make_shared<AsyncOperation>();
  auto routine = [&]() -> Routine {
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
    // The gate opens after frame 4, so the condition is first found true in frame 5.
    co_await WaitUntil([&] { return gate; });
    frames.push_back(Time::FrameCount());
    // The operation stays unfinished through frames 6 and 7. It is finished between frames, and
    // the routine resumes in frame 8.
    co_await op;
    frames.push_back(Time::FrameCount());
  };
  host->StartRoutine(routine());
  app.RunFrames(4);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
  gate = true;
  app.RunFrame();
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 5}));
  app.RunFrames(2);
  EXPECT_EQ(frames.size(), 3u);
  op->Finish(true);
  app.RunFrame();
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 5, 8}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
  auto child = [&]() -> Routine {
    log.push_back("child-start");
    co_await WaitForSeconds(0.3);
    log.push_back("child-end");
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent-start");
    // The child starts at once, within the parent's own start. Its 0.3 s end on frame 3, and the
    // parent goes on in that same frame rather than one later.
    co_await child();
    log.push_back("parent-end@" + std::to_string(Time::FrameCount()));
  };
  host->StartRoutine(parent());
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  app.RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end@3"}));

  // An already running routine, through its handle.
  log.clear();
  RoutineHandle other = host->StartRoutine(child());
  auto waiter = [&]() -> Routine {
    // Awaiting the handle joins the run already under way: "child-start" appears once in the log,
    // not twice.
    co_await other;
    log.push_back("waiter");
  };
  host->StartRoutine(waiter());
  app.RunFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"child-start", "child-end", "waiter"}));
}

// Endless, so it ends only by being stopped. The first tick comes at the start, before any frame.
Routine Ticker(int& ticks) {
  while (true) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StopsWithOwnerDisableDeactivateDestroyAndHandle) {
  struct Case {
    const char* Name;
    std::function<void(Host*, RoutineHandle&)> Stop;
  };
  // Each entry stops the same routine by another route: through its owner, its owner's parent, or
  // its handle.
  const std::vector<Case> cases = {
      {"disable", [](Host* h, RoutineHandle&) { h->SetEnabled(false); }},
      {"deactivate parent", [](Host* h, RoutineHandle&) { h->GetObject().Parent()->SetActive(false); }},
      {"destroy", [](Host* h, RoutineHandle&) { Object::Destroy(&h->GetObject()); }},
      {"handle", [](Host*, RoutineHandle& r) { r.Stop(); }},
      {"StopRoutine", [](Host* h, RoutineHandle& r) { h->StopRoutine(r); }},
      {"StopAllRoutines", [](Host* h, RoutineHandle&) { h->StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    // Every case gets its own parent and host, since some of the stops deactivate or destroy them.
    Object* parent = Object::Create(std::string("P-") + c.Name);
    Host* h = Object::Create("H", parent)->AddComponent<Host>();
    int ticks = 0;
    RoutineHandle r = h->StartRoutine(Ticker(ticks));
    app.RunFrames(2);
    // One tick at the start plus one for each of two frames makes 3.
    EXPECT_EQ(ticks, 3) << c.Name;
    c.Stop(h, r);
    app.RunFrames(3);
    // One more tick after the stop is tolerated here. The count taken next must then stay exactly
    // the same.
    EXPECT_LE(ticks, 4) << c.Name;
    EXPECT_FALSE(r.IsRunning()) << c.Name;
    const int stoppedAt = ticks;
    app.RunFrames(2);
    EXPECT_EQ(ticks, stoppedAt) << c.Name;
  }
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItStarted) {
  int childTicks = 0;
  auto parent = [&]() -> Routine { co_await Ticker(childTicks); };
  RoutineHandle p = host->StartRoutine(parent());
  app.RunFrames(2);
  p.Stop();
  // Read straight after Stop, with no allowance for a last tick: the inner routine has to end
  // together with the outer one.
  const int at = childTicks;
  app.RunFrames(3);
  EXPECT_EQ(childTicks, at);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnerWhileRunning) {
  int after = 0;
  auto routine = [&]() -> Routine {
    co_await NextFrame{};
    // The owner is switched off while this body is still executing. The body reaches its next
    // co_await and is not resumed from there, so `after` stays 0.
    host->GetObject().SetActive(false);
    co_await NextFrame{};
    ++after;
  };
  RoutineHandle r = host->StartRoutine(routine());
  app.RunFrames(4);
  EXPECT_FALSE(r.IsRunning());
  EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
  host->GetObject().SetActive(false);
  int ticks = 0;
  RoutineHandle r = host->StartRoutine(Ticker(ticks));
  EXPECT_FALSE(r.IsRunning());
  // Zero ticks shows that not even the part before the first wait has run.
  EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, RunningRoutinesKeepTheLoopAwake) {
  app.RunFrame();
  // Idle is checked first, so the later change to busy comes from starting the routine.
  EXPECT_TRUE(app.IsIdle());
  auto r = host->StartRoutine(WaitSeconds(log, 0.2));
  EXPECT_FALSE(app.IsIdle());
  app.RunFrames(3);
  EXPECT_FALSE(r.IsRunning());
  EXPECT_TRUE(app.IsIdle());
}

}  // namespace
