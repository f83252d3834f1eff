/*
 * Runs the frame loop and owns the scenes, routines and tweens it drives. A frame advances the
 * clock, reads input, then runs phase handlers and component updates in a fixed order, rendering
 * only if it was marked dirty. Queued destruction waits until after rendering and audio, so
 * pointers collected for updates stay usable. Run() repeats frames until quit and sleeps in the
 * backend when little or nothing is pending. The Time functions at the end read from the current
 * application.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace Quorvane::Engine {

namespace {
Application* CurrentApplication = nullptr;
}

// Applications can nest: each remembers the one that was current and restores it when destroyed,
// so they must be destroyed in reverse order of creation.
Application::Application(Backend* backend)
    : _backend(backend),
      _scenes(std::make_unique<SceneManager>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _tweens(std::make_unique<TweenManager>()),
      _previous(CurrentApplication) {
  CurrentApplication = this;
  Input::Reset();
  RectTransform::Invalidate();
}

Application::~Application() {
  // Everything stays reachable while the scenes' hooks run: an OnDisable may kill its tweens.
  _tweens->Clear();
  _routines->StopAll();
  _scenes->UnloadAll();
  // Repeated because hooks run by UnloadAll() may have started routines or tweens again.
  _routines->StopAll();
  _tweens->Clear();
  _scenes.reset();
  _routines.reset();
  _tweens.reset();
  _handlers.clear();
  Input::Reset();
  // Restored last, so code running during the teardown still finds this application through
  // Current().
  CurrentApplication = _previous;
}

Application* Application::Current() { return CurrentApplication; }

Application& Application::Instance() {
  if (!CurrentApplication) {
    Log::Error("No application is running");
    std::abort();
  }
  return *CurrentApplication;
}

PhaseToken Application::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
  // Tokens start at 1, so 0 can serve as "no handler".
  const PhaseToken token = ++_lastToken;
  _handlers.push_back({token, phase, std::move(handler)});
  return token;
}

void Application::RemovePhaseHandler(PhaseToken token) {
  std::erase_if(_handlers, [&](const Handler& h) { return h.Token == token; });
}

void Application::RunPhase(FramePhase phase) {
  // Index loop over a count taken first: handlers added now run from the next frame.
  const size_t count = _handlers.size();
  // The second bound matters when a handler removes others and the list becomes shorter than the
  // count taken.
  for (size_t i = 0; i < count && i < _handlers.size(); ++i) {
    if (_handlers[i].Phase != phase) continue;
    auto function = _handlers[i].Function;  // the handler may remove itself
    function();
  }
}

void Application::InjectEvent(const InputEvent& event) { _injected.push_back(event); }

Vector2 Application::ScreenSize() const {
  if (_backend) {
    const ScreenInfo info = _backend->Screen();
    return {static_cast<float>(info.Width), static_cast<float>(info.Height)};
  }
  return _screenSize;
}

void Application::SetScreenSize(Vector2 size) {
  if (_screenSize == size) return;
  _screenSize = size;
  RectTransform::Invalidate();
}

bool Application::NeedsRedraw() const { return _dirty; }

bool Application::IsIdle() const {
  return !_dirty && _busy == 0 && _routines->RunningCount() == 0 && _tweens->ActiveCount() == 0 &&
         !_scenes->HasPendingOperations() && _injected.empty();
}

void Application::AdvanceClock() {
  double now;
  double raw;
  if (_backend) {
    now = _backend->Now();
    // The first frame has no earlier reading, marked by -1, so it gets a delta of 0 instead of the
    // clock's whole value.
    raw = _lastClock < 0 ? 0.0 : now - _lastClock;
  } else {
    _manualNow += _frameStep;
    now = _manualNow;
    raw = _frameStep;
  }
  if (raw < 0) raw = 0;
  _lastClock = now;
  _unscaledDeltaTime = static_cast<float>(raw);
  _unscaledTime += raw;
  // The cap applies before the scale and leaves unscaled time alone: a 0.5 s stall at scale 2 with
  // the default cap of 1/3 gives a delta of about 0.67, while unscaled time advances 0.5.
  const float capped = std::min(static_cast<float>(raw), _maxDelta);
  _deltaTime = capped * _timeScale;
  _time += _deltaTime;
}

void Application::ReadInput() {
  _frameEvents.clear();
  // The swap empties _injected before handling starts, so events injected from here on wait for
  // the next frame.
  _frameEvents.swap(_injected);
  if (_backend) _backend->PollEvents(_frameEvents);
  for (const InputEvent& e : _frameEvents) {
    switch (e.Type) {
      case InputEventType::QuitRequested: Quit(); break;
      case InputEventType::AppPaused: SendPause(true); break;
      case InputEventType::AppResumed: SendPause(false); break;
      case InputEventType::WindowResized: RectTransform::Invalidate(); break;
      default: break;
    }
  }
  if (!_frameEvents.empty()) _dirty = true;
  Input::BeginFrame(_frameEvents);
}

// Depth first, an object's own components before its children's. An inactive object cuts off its
// whole subtree.
void Application::CollectComponents(Object& object, std::vector<Component*>& out) {
  if (!object._activeInHierarchy) return;
  for (const auto& c : object._components) {
    if (c->_enabled && !c->_pendingDestroy) out.push_back(c.get());
  }
  for (const auto& child : object._children) CollectComponents(*child, out);
}

void Application::UpdateComponents(bool late) {
  // Nothing is freed before the end of the frame, so the pointers stay valid even when an
  // earlier Update destroys, deactivates or reparents what follows.
  _componentScratch.clear();
  for (Scene* scene : _scenes->Scenes()) {
    for (const auto& root : scene->_roots) CollectComponents(*root, _componentScratch);
  }
  for (Component* c : _componentScratch) {
    // Tested again at the moment of the call, since an earlier component may have destroyed or
    // disabled this one after the list was made.
    if (!c->_life->Alive || !c->IsActiveAndEnabled()) continue;
    if (late) {
      // A component created during this frame's updates has not started, so its LateUpdate waits
      // until Start() has run in a later frame.
      if (c->_started) c->LateUpdate();
      continue;
    }
    if (!c->_started) {
      c->_started = true;
      c->Start();
      // Start() may have disabled its own component, which then gets no Update.
      if (!c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }
}

// Held as a Ref, so an object that is gone before its turn comes back as null and is skipped.
void Application::QueueDestroy(Object* object) { _destroyObjects.emplace_back(object); }

void Application::QueueDestroy(Component* component) { _destroyComponents.emplace_back(component); }

void Application::DestroyQueued() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    // The list is moved out first because hooks may queue more while it is being walked; those
    // wait for the next round.
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& ref : components) {
      if (Component* c = ref.Get()) c->GetObject().RemoveDestroyedComponents();
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& ref : objects) {
      if (Object* o = ref.Get()) Object::DestroyImmediate(o);
    }
  }
}

void Application::RunFrame() {
  AdvanceClock();
  ++_frameCount;
  ReadInput();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::EventDispatch);
  RunPhase(FramePhase::Update);
  UpdateComponents(false);
  _routines->Tick();
  RunPhase(FramePhase::Routines);
  _tweens->Tick(_deltaTime, _unscaledDeltaTime);
  RunPhase(FramePhase::Tweens);
  UpdateComponents(true);
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Layout);
  if (_dirty) {
    // Cleared before rendering, so a MarkDirty() from a render handler is kept and draws the next
    // frame. Changes made up to Layout still show in this one.
    _dirty = false;
    RunPhase(FramePhase::Render);
    ++_renderedFrames;
  }
  RunPhase(FramePhase::Audio);
  DestroyQueued();
  _scenes->Process();
  RunPhase(FramePhase::EndOfFrame);
  if (_backend) {
    if (_backend->IsQuitRequested()) Quit();
    _backend->FrameFinished();
  }
}

void Application::RunFrames(int count) {
  for (int i = 0; i < count && !_quitting; ++i) RunFrame();
}

void Application::RunFor(double seconds) {
  // The small tolerance absorbs rounding: sixty steps of 1/60 may sum to just under 1.0 and would
  // otherwise cost an extra frame.
  const double end = _unscaledTime + seconds - 1e-9;
  while (_unscaledTime < end && !_quitting) RunFrame();
}

void Application::Run() {
  constexpr double FrameInterval = 1.0 / 60.0;
  while (!_quitting) {
    const double started = _backend ? _backend->RealNow() : 0;
    RunFrame();
    // With no backend or a manual clock, frames follow each other without waiting.
    if (_quitting || !_backend || _backend->HasManualClock()) continue;
    if (IsIdle()) {
      _backend->WaitForEvent(_idleInterval);
    } else if (const double sleep = TimedSleep(); sleep > FrameInterval) {
      // Only timed waits are pending: sleep until the first is due (input still wakes us).
      _backend->WaitForEvent(std::min(sleep, _idleInterval));
    } else {
      // Paces busy frames to 60 per second: after 5 ms of work about 11.7 ms remain. A remainder
      // of 1 ms or less is not waited for.
      const double left = FrameInterval - (_backend->RealNow() - started);
      if (left > 0.001) _backend->WaitForEvent(left);
    }
  }
}

// Zero sends Run() back to normal frame pacing. A routine due in 0.2 s allows a sleep of 0.2 s;
// one due in 3 s is cut to the idle interval, and the wait is worked out again after the next
// frame.
double Application::TimedSleep() const {
  if (_dirty || _busy > 0 || _tweens->ActiveCount() > 0 || _scenes->HasPendingOperations() || !_injected.empty()) {
    return 0;
  }
  const auto wake = _routines->SecondsUntilTimedWake(_time, _unscaledTime, _timeScale);
  return wake ? *wake : 0;
}

void Application::Quit() {
  if (_quitting) return;
  // Set before the hooks run, so a component that calls Quit() from OnApplicationQuit returns at
  // once. The current frame still runs to its end.
  _quitting = true;
  SendQuit();
  if (_backend) _backend->RequestQuit();
}

// A repeated pause or resume is ignored. Disabled components and those on inactive objects are not
// told.
void Application::SendPause(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  std::vector<Component*> all;
  for (Scene* scene : _scenes->Scenes()) {
    for (const auto& root : scene->_roots) CollectComponents(*root, all);
  }
  for (Component* c : all) {
    if (c->_life->Alive && c->_awoken) c->OnApplicationPause(paused);
  }
}

void Application::SendQuit() {
  // A local list, because Quit() may be called from a component's Update while UpdateComponents()
  // is still walking _componentScratch.
  std::vector<Component*> all;
  for (Scene* scene : _scenes->Scenes()) {
    for (const auto& root : scene->_roots) CollectComponents(*root, all);
  }
  for (Component* c : all) {
    if (c->_life->Alive && c->_awoken) c->OnApplicationQuit();
  }
}

// ---- Time ----

float Time::DeltaTime() { return Application::Current() ? Application::Current()->DeltaTime() : 0.0f; }
double Time::Now() { return Application::Current() ? Application::Current()->TimeNow() : 0.0; }
float Time::UnscaledDeltaTime() {
  return Application::Current() ? Application::Current()->UnscaledDeltaTime() : 0.0f;
}
double Time::UnscaledTime() { return Application::Current() ? Application::Current()->UnscaledTime() : 0.0; }
int64_t Time::FrameCount() { return Application::Current() ? Application::Current()->FrameCount() : 0; }
float Time::TimeScale() { return Application::Current() ? Application::Current()->TimeScale() : 1.0f; }
// Unlike the getters, which fall back to a default, the setters go through Instance() and abort
// when no application exists.
void Time::SetTimeScale(float scale) { Application::Instance().SetTimeScale(scale); }
float Time::MaximumDeltaTime() { return Application::Current() ? Application::Current()->MaximumDeltaTime() : 0.0f; }
void Time::SetMaximumDeltaTime(float seconds) { Application::Instance().SetMaximumDeltaTime(seconds); }

}  // namespace Quorvane::Engine
