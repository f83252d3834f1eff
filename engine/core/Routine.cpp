/*
 * Runs coroutines cooperatively, each kept in a shared RoutineState that owns its frame once
 * started. A co_await goes through await_transform, which turns the awaited thing into a
 * RoutineWait stored in the promise on suspension. Tick asks Ready about each wait once per frame
 * and calls Resume for those that are over; Resume also wakes routines waiting on one that just
 * ended. Ending and stopping both pass through Finish, which stops an awaited child and destroys
 * the frame unless it is still executing.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Quorvane::Engine {

namespace {
// Absorbs rounding in summed times: a wait until 0.5 is over at 0.4999995 instead of one frame
// later.
constexpr double TimeEpsilon = 1e-6;
}

// Rethrows to tell exception types apart, then swallows the exception. The coroutine goes on to
// its final suspend point, so whoever waits on it continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A routine failed: {0}", e.what());
  } catch (...) {
    Log::Error("A routine failed");
  }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::ScaledTime;
  w.AfterFrame = Time::FrameCount();
  // Counted from the moment of the await, not from when the last wait was due. With frames 0.2
  // apart, a 0.5 second wait begun at 0 ends at 0.6, and the next one counts from there.
  w.Until = Time::Now() + wait.Seconds;
  return {std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::RealTime;
  w.AfterFrame = Time::FrameCount();
  w.Until = Time::UnscaledTime() + wait.Seconds;
  return {std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::Frame;
  w.AfterFrame = Time::FrameCount();
  return {std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::Predicate;
  w.AfterFrame = Time::FrameCount();
  w.Predicate = std::move(wait.Predicate);
  return {std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const AsyncOperationPtr& operation) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::Operation;
  w.AfterFrame = Time::FrameCount();
  w.Operation = operation;
  return {std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::Routine;
  w.AfterFrame = Time::FrameCount();
  Component* owner = State ? State->Owner : nullptr;
  // Start runs the child to its first wait before this routine has suspended. Even a child that
  // ends at once holds the parent until a later frame, since Ready wants one after AfterFrame.
  RoutineHandle handle = Application::Instance().Routines().Start(std::move(child), owner);
  w.Child = handle.State();
  // Recorded so that Finish stops the child with its parent. The overload for a handle leaves this
  // out: that routine was started on its own and survives.
  if (State) State->Child = handle.State();
  return {std::move(w)};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
  RoutineWait w;
  w.Type = RoutineWait::Kind::Routine;
  w.AfterFrame = Time::FrameCount();
  w.Child = handle.State();
  return {std::move(w)};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed first, or it would leak.
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

// Covers a routine that was never started; Release empties the handle when the scheduler takes
// over.
Routine::~Routine() {
  if (_handle) _handle.destroy();
}

RoutineState::~RoutineState() {
  if (Handle) Handle.destroy();
}

bool RoutineHandle::IsRunning() const { return _state && _state->Running; }

void RoutineHandle::Stop() {
  if (!_state) return;
  if (auto* app = Application::Current()) app->Routines().Stop(_state);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  auto state = std::make_shared<RoutineState>();
  state->Handle = routine.Release();
  // A default-made Routine has no coroutine; its handle simply reads as not running.
  if (!state->Handle) {
    state->Running = false;
    return RoutineHandle(state);
  }
  // State, owner and list entry must be in place before Resume: the body may await a child, which
  // takes the owner from here, or stop its owner's routines.
  state->Handle.promise().State = state.get();
  state->Owner = owner;
  if (owner) state->OwnerLife = owner->Life();
  _routines.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

// Callers hold a shared pointer to the state, so it outlives a routine that stops itself.
void RoutineScheduler::Resume(RoutineState& state) {
  // A frame may be destroyed only while suspended. If the body stops itself, Finish sees this flag
  // and just clears Running; the Finish call below then destroys the frame.
  state.Resuming = true;
  state.Handle.resume();
  state.Resuming = false;
  if (state.Handle.done() || !state.Running) {
    Finish(state);
    // Whoever waits on this routine goes on in the same frame, as if it had run the steps itself.
    const size_t count = _routines.size();
    // A woken routine can start others or clear the list, hence the fixed count, the second bound
    // and the copied pointer.
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
      std::shared_ptr<RoutineState> waiter = _routines[i];
      if (!waiter->Running || waiter->Resuming) continue;
      const RoutineWait& w = waiter->Handle.promise().Wait;
      // Chains unwind in one go: when A waits on B and B on C, the end of C can finish B and then
      // A within this call.
      if (w.Type == RoutineWait::Kind::Routine && w.Child.get() == &state && Ready(*waiter)) Resume(*waiter);
    }
  }
}

void RoutineScheduler::Finish(RoutineState& state) {
  // Cleared before the child is stopped, so a Stop that comes back here returns at once.
  state.Running = false;
  if (state.Child) {
    auto child = std::move(state.Child);
    Stop(child);
  }
  if (state.Handle && !state.Resuming) {
    state.Handle.destroy();
    state.Handle = {};
  }
}

// Does not wake waiters; they find Running false the next time Ready is asked.
void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || !state->Running) return;
  Finish(*state);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (!owner) return;
  // Destroying a frame runs the destructors of its locals, which may start routines and grow the
  // list, so the loop walks a copy.
  const auto snapshot = _routines;
  for (const auto& s : snapshot) {
    if (s->Owner == owner) Stop(s);
  }
}

void RoutineScheduler::StopAll() {
  const auto snapshot = _routines;
  for (const auto& s : snapshot) Stop(s);
  _routines.clear();
}

bool RoutineScheduler::Ready(RoutineState& state) const {
  const RoutineWait& w = state.Handle.promise().Wait;
  const int64_t frame = Time::FrameCount();
  switch (w.Type) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frame: return frame > w.AfterFrame;
    case RoutineWait::Kind::ScaledTime: return frame > w.AfterFrame && Time::Now() + TimeEpsilon >= w.Until;
    case RoutineWait::Kind::RealTime: return frame > w.AfterFrame && Time::UnscaledTime() + TimeEpsilon >= w.Until;
    // The frame test comes first, so the predicate is not called in the frame of the await. An
    // empty predicate counts as true.
    case RoutineWait::Kind::Predicate: return frame > w.AfterFrame && (!w.Predicate || w.Predicate());
    case RoutineWait::Kind::Operation: return frame > w.AfterFrame && (!w.Operation || w.Operation->IsDone());
    case RoutineWait::Kind::Routine: return frame > w.AfterFrame && (!w.Child || !w.Child->Running);
  }
  return true;
}

void RoutineScheduler::Tick() {
  // Routines started during this pass lie beyond the count and wait for the next Tick.
  const size_t count = _routines.size();
  for (size_t i = 0; i < count && i < _routines.size(); ++i) {
    std::shared_ptr<RoutineState> s = _routines[i];
    if (!s->Running) continue;
    // Alive must be tested before Owner is touched, since the pointer dangles once the component
    // is gone.
    if (s->OwnerLife && (!s->OwnerLife->Alive || !s->Owner->IsActiveAndEnabled())) {
      Stop(s);
      continue;
    }
    if (Ready(*s)) Resume(*s);
  }
  // Entries are removed only here, after the loop, because Resume and Tick walk the list by index.
  std::erase_if(_routines, [](const auto& s) { return !s->Running; });
}

// Also gives nullopt when nothing is running.
std::optional<double> RoutineScheduler::SecondsUntilTimedWake(double scaledNow, double unscaledNow,
                                                              float timeScale) const {
  std::optional<double> earliest;
  for (const auto& s : _routines) {
    if (!s->Running || !s->Handle) continue;
    const RoutineWait& w = s->Handle.promise().Wait;
    double left = 0;
    switch (w.Type) {
      case RoutineWait::Kind::ScaledTime:
        if (timeScale <= 0) return std::nullopt;
        // Converts to real seconds: 1 scaled second at time scale 0.5 is 2 real ones, so a
        // realtime wait with 1.5 left comes first.
        left = (w.Until - scaledNow) / timeScale;
        break;
      case RoutineWait::Kind::RealTime: left = w.Until - unscaledNow; break;
      case RoutineWait::Kind::Routine:
        // The awaited routine is in the list itself and decides.
        if (w.Child && w.Child->Running) continue;
        return std::nullopt;
      default: return std::nullopt;
    }
    if (!earliest || left < *earliest) earliest = left;
  }
  // An overdue wait means now, not a negative delay.
  if (earliest && *earliest < 0) earliest = 0;
  return earliest;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return s->Running; }));
}

}  // namespace Quorvane::Engine
