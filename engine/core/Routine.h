#pragma once
// Routines: C++20 coroutines owned by a component and resumed once per frame.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5); } }
//   StartRoutine(Blink());
//
// A routine stops when its owner is disabled, deactivated or destroyed, or through its handle.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace Quorvane::Engine {

struct RoutineState;

// Waits in scaled seconds.
struct WaitForSeconds {
  double Seconds;
  explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
};
// Waits in unscaled seconds (ignores the time scale).
struct WaitForSecondsRealtime {
  double Seconds;
  explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
};
// Resumes in the next frame.
struct NextFrame {};
// Resumes in the first frame (after this one) in which the predicate holds.
struct WaitUntil {
  std::function<bool()> Predicate;
  explicit WaitUntil(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Frame, ScaledTime, RealTime, Predicate, Operation, Routine };
  Kind Type = Kind::None;
  int64_t AfterFrame = 0;  // never resumes in this frame or before
  double Until = 0;
  std::function<bool()> Predicate;
  AsyncOperationPtr Operation;
  std::shared_ptr<RoutineState> Child;
};

class Routine;

// Names a started routine; reads as not running once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
  bool IsRunning() const;
  void Stop();
  const std::shared_ptr<RoutineState>& State() const { return _state; }

 private:
  std::shared_ptr<RoutineState> _state;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait Wait;
    RoutineState* State = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      RoutineWait Wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) { h.promise().Wait = std::move(Wait); }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds wait);
    Awaiter await_transform(WaitForSecondsRealtime wait);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitUntil wait);
    Awaiter await_transform(const AsyncOperationPtr& operation);
    // Starts the routine with the same owner and waits until it ends.
    Awaiter await_transform(Routine&& child);
    // Waits until an already started routine ends.
    Awaiter await_transform(const RoutineHandle& handle);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  std::coroutine_handle<promise_type> Release() {
    auto h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
  std::coroutine_handle<promise_type> _handle;
};

struct RoutineState {
  std::coroutine_handle<Routine::promise_type> Handle;
  Component* Owner = nullptr;
  std::shared_ptr<LifeToken> OwnerLife;
  std::shared_ptr<RoutineState> Child;  // started by awaiting it; stops with this one
  bool Running = true;
  bool Resuming = false;
  ~RoutineState();
};

// Runs the routines of the application.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner` (null: owned by nobody, stops only by handle); runs it to its first wait.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAllOf(const Component* owner);
  void StopAll();
  // Resumes every routine whose wait is over; once per frame.
  void Tick();
  size_t RunningCount() const;
  // Seconds until the first routine waiting on time is due, when every running routine waits on
  // time (or on a routine that does); nullopt when one needs checking each frame.
  std::optional<double> SecondsUntilTimedWake(double scaledNow, double unscaledNow, float timeScale) const;

 private:
  void Resume(RoutineState& state);
  bool Ready(RoutineState& state) const;
  void Finish(RoutineState& state);
  std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace Quorvane::Engine
