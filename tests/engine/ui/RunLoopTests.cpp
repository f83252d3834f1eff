/*
 * Runs the application's main loop on a backend with a simulated clock and checks how long it
 * sleeps, when it draws and what ends it. Time advances inside WaitForEvent by the timeout the
 * loop asked for, so the list of waits shows the loop's pacing and seconds of simulated time cost
 * almost no real time. Run() is brought to an end by a component that calls Quit() or by a quit
 * event queued beforehand. The teardown test differs: it has no backend, steps two frames itself
 * and then destroys the application.
 */
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace Quorvane::Engine;
using namespace Quorvane::Engine::Testing;

namespace {

// Answers with plain arithmetic, so no font data is needed: a width is the size times the byte
// count, so "abc" at size 10 measures 30. Lines have no texture, which is enough for scenes
// without text.
class NoFonts final : public FontLibrary {
 public:
  FontMetrics Metrics(FontFace, int size) override { return {static_cast<float>(size), 0, static_cast<float>(size)}; }
  float MeasureWidth(FontFace, int size, std::string_view text) override {
    return static_cast<float>(size * text.size());
  }
  std::shared_ptr<Texture> RenderLine(FontFace, int, std::string_view) override { return nullptr; }
};

// A window backend whose clock only moves while the loop waits, so each wait is visible.
class SleepyBackend final : public Backend {
 public:
  // One entry per wait, in order, holding the timeout as the loop passed it.
  std::vector<Seconds> Waits;
  std::vector<InputEvent> Pending;
  double Clock = 0;

  // Appends to what the caller already holds and then empties Pending, so an event is delivered
  // once.
  void PollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), Pending.begin(), Pending.end());
    Pending.clear();
  }
  // Returning false tells the loop that the timeout ran out and no event woke it. The clock moves
  // by the whole timeout.
  bool WaitForEvent(Seconds timeout) override {
    Waits.push_back(timeout);
    Clock += timeout;
    return false;
  }
  // Both clocks read the same value, so simulated and real time cannot drift apart.
  Seconds Now() const override { return Clock; }
  Seconds RealNow() const override { return Clock; }
  Renderer& GetRenderer() override { return Render; }
  FontLibrary& Fonts() override { return NoText; }
  ScreenInfo Screen() const override { return {1080, 1920, 96, ScreenOrientation::Portrait, ScreenOrientation::Unknown}; }
  void SetSleepTimeout(SleepTimeout) override {}
  SleepTimeout GetSleepTimeout() const override { return SleepTimeout::SystemSetting; }
  void StartTextInput() override {}
  void StopTextInput() override {}
  bool IsTextInputActive() const override { return false; }
  bool OpenUrl(const std::string&) override { return false; }
  std::vector<std::string> PreferredLanguages() const override { return {"en"}; }
  bool IsHeadless() const override { return false; }
  FakeRenderer Render;
  NoFonts NoText;
};

// Counts its own updates, not time: with 60 it quits during the 60th Update(), however long the
// waits between them were. Zero or less quits at the first one.
struct QuitAfter : Component {
  int Frames;
  explicit QuitAfter(int frames) : Frames(frames) {}
  void Update() override {
    if (--Frames <= 0) Application::Instance().Quit();
  }
};

TEST(RunLoopTest, SleepsAtTheIdleRateAndRedrawsOnlyWhenAnimating) {
  // Declared before the application, which keeps a pointer to it, so that it is destroyed after
  // it.
  SleepyBackend backend;
  Application app(&backend);
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Object* box = Object::Create("Box", canvas);
  box->AddComponent<Image>();
  // A 0.5 s fade: frame-rate waits while it runs, idle waits after.
  Tween::Value<float>(0, 1, 0.5f, [box](float v) { box->GetComponent<Image>()->SetColor(Color{v, v, v, 1}); });
  Object::Create("Quitter")->AddComponent<QuitAfter>(60);
  // 0.5 has an exact binary form, which lets the idle waits below be compared with ==.
  app.SetIdleInterval(0.5);
  app.Run();
  ASSERT_FALSE(backend.Waits.empty());
  int frameWaits = 0, idleWaits = 0;
  for (Seconds w : backend.Waits) {
    // A frame at 60 Hz lasts about 0.017 s, far below 0.05, and an idle wait is 0.5, so no wait
    // falls into both counts.
    if (w < 0.05) ++frameWaits;
    if (w == 0.5) ++idleWaits;
  }
  // Half a second at 60 Hz is about 30 frames, and the rest of the 60 updates run at the idle
  // rate. The bounds of 20 and 45 leave room for frames at the start and end of the fade.
  EXPECT_GT(frameWaits, 20) << "a running tween keeps the loop at the frame rate";
  EXPECT_GT(idleWaits, 3) << "once the tween is done the loop sleeps";
  EXPECT_EQ(backend.Waits.back(), 0.5);
  EXPECT_LT(backend.Render.Frames, 45) << "idle frames are not drawn";
  EXPECT_GT(backend.Render.Frames, 20);
  EXPECT_TRUE(backend.IsQuitRequested());
}

// Waits two seconds in a routine, notes when it resumed and ends the loop. ResumedAt stays at -1
// if the routine never gets that far, which fails the lower bound in the test.
struct Timer : Component {
  double ResumedAt = -1;
  Routine Wait() {
    co_await WaitForSeconds(2.0);
    ResumedAt = Time::Now();
    Application::Instance().Quit();
  }
  void Start() override { StartRoutine(Wait()); }
};

TEST(RunLoopTest, ATimedWaitSleepsUntilItIsDueInsteadOfSpinning) {
  SleepyBackend backend;
  Application app(&backend);
  auto* timer = Object::Create("Timer")->AddComponent<Timer>();
  app.Run();
  // The small slack below 2.0 covers the rounding of summed waits. Above it, 1/30 s allows a delay
  // of two frames at 60 Hz.
  EXPECT_GE(timer->ResumedAt, 2.0 - 1e-6);
  EXPECT_LT(timer->ResumedAt, 2.0 + 1.0 / 30);
  EXPECT_LT(app.FrameCount(), 20) << "a 2 s wait at 60 Hz would take 120 frames";
}

struct FadesOnDisable : Component {
  float Value = 0;
  // The lambda holds a raw this, so the tween must not outlive the component. SetTarget(this) is
  // what lets KillTweensOf(this) find it.
  void OnEnable() override { Tween::Value<float>(0, 1, 5, [this](float v) { Value = v; })->SetTarget(this); }
  void OnDisable() override { Tween::KillTweensOf(this); }
};

TEST(RunLoopTest, TeardownHooksMayStillUseTweensAndRoutines) {
  auto app = std::make_unique<Application>();
  Object::Create("Fader")->AddComponent<FadesOnDisable>();
  // Two frames are far less than the 5 s fade, so its tween is still active when teardown begins.
  app->RunFrames(2);
  EXPECT_EQ(Tween::ActiveCount(), 1u);
  app.reset();  // OnDisable runs during teardown and kills its tween
  EXPECT_EQ(Application::Current(), nullptr);
}

TEST(RunLoopTest, QuitRequestFromTheWindowEndsTheLoop) {
  SleepyBackend backend;
  Application app(&backend);
  InputEvent quit;
  quit.Type = InputEventType::QuitRequested;
  backend.Pending.push_back(quit);
  app.Run();
  EXPECT_TRUE(app.IsQuitting());
  // The event was queued before Run(), so the first frame picks it up. That frame is still counted
  // and no second one follows.
  EXPECT_EQ(app.FrameCount(), 1);
}

}  // namespace
