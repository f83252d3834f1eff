#pragma once
// The frame loop: input, event dispatch, Update, routines, tweens, layout, render, audio — with
// pluggable phases so the UI and audio modules hook in — frame time, and idle detection so a
// window can sleep while nothing moves.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Backend.h"

namespace Quorvane::Engine {

class SceneManager;
class RoutineScheduler;
class TweenManager;

enum class FramePhase {
  Input,          // after the frame's events are read into Input
  EventDispatch,  // pointer and key events to the UI
  Update,         // before component Update
  Routines,       // after routines were resumed
  Tweens,         // after tweens advanced
  LateUpdate,     // after component LateUpdate
  Layout,
  Render,         // only runs when the frame needs drawing
  Audio,
  EndOfFrame,     // after deferred destruction
};

using PhaseToken = uint64_t;

class Application {
 public:
  // An application with no backend runs on its own manual clock (FrameStep seconds per frame).
  explicit Application(Backend* backend = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The running application; null when none exists.
  static Application* Current();
  static Application& Instance();

  Backend* GetBackend() const { return _backend; }
  SceneManager& Scenes() { return *_scenes; }
  RoutineScheduler& Routines() { return *_routines; }
  TweenManager& Tweens() { return *_tweens; }

  // Runs one frame.
  void RunFrame();
  void RunFrames(int count);
  // Runs frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  // Runs frames until quit is asked for, sleeping while idle unless the clock is manual.
  void Run();
  void Quit();
  bool IsQuitting() const { return _quitting; }

  // Hooks called in each frame at their phase, in the order added.
  PhaseToken AddPhaseHandler(FramePhase phase, std::function<void()> handler);
  void RemovePhaseHandler(PhaseToken token);

  // Input for the next frame, used with no backend (tests) and by automation.
  void InjectEvent(const InputEvent& event);

  // Screen size in pixels: the backend's, or the one set here when there is none.
  Vector2 ScreenSize() const;
  void SetScreenSize(Vector2 size);

  // The manual clock with no backend.
  void SetFrameStep(double seconds) { _frameStep = seconds; }
  double FrameStep() const { return _frameStep; }

  // Something on screen changed: the next frame renders.
  void MarkDirty() { _dirty = true; }
  bool NeedsRedraw() const;
  // Sources of motion the loop cannot see (a drag, a music fade) keep it awake while held.
  void AddBusy() { ++_busy; }
  void RemoveBusy() { if (_busy > 0) --_busy; }
  // No tween, routine, busy source, scene operation or pending change: the window may sleep.
  bool IsIdle() const;
  // How long Run waits for input between frames while idle.
  void SetIdleInterval(double seconds) { _idleInterval = seconds; }
  int64_t RenderedFrames() const { return _renderedFrames; }

  // Pause and resume arrive as input events; these send them to every component directly.
  void SendPause(bool paused);
  void SendQuit();

  // Time, read through the Time class.
  float DeltaTime() const { return _deltaTime; }
  double TimeNow() const { return _time; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double UnscaledTime() const { return _unscaledTime; }
  int64_t FrameCount() const { return _frameCount; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  float MaximumDeltaTime() const { return _maxDelta; }
  void SetMaximumDeltaTime(float seconds) { _maxDelta = seconds; }

  // True the first time a module asks under this name: lets modules hook in once per application.
  bool InstallOnce(const std::string& module) { return _modules.insert(module).second; }

  // Objects waiting for the end of the frame to be destroyed.
  void QueueDestroy(class Object* object);
  void QueueDestroy(class Component* component);

 private:
  void RunPhase(FramePhase phase);
  void AdvanceClock();
  void ReadInput();
  void UpdateComponents(bool late);
  void CollectComponents(class Object& object, std::vector<class Component*>& out);
  void DestroyQueued();
  // Seconds the loop may sleep when every running routine waits for a time; 0 when it may not.
  double TimedSleep() const;

  struct Handler {
    PhaseToken Token;
    FramePhase Phase;
    std::function<void()> Function;
  };

  Backend* _backend;
  std::unique_ptr<SceneManager> _scenes;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<TweenManager> _tweens;
  std::vector<Handler> _handlers;
  std::set<std::string> _modules;
  PhaseToken _lastToken = 0;
  std::vector<InputEvent> _injected;
  std::vector<InputEvent> _frameEvents;
  std::vector<Component*> _componentScratch;
  std::vector<Ref<Object>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  Vector2 _screenSize{1080, 1920};

  double _frameStep = 1.0 / 60.0;
  double _manualNow = 0;
  double _lastClock = -1;
  float _deltaTime = 0;
  double _time = 0;
  float _unscaledDeltaTime = 0;
  double _unscaledTime = 0;
  int64_t _frameCount = 0;
  float _timeScale = 1;
  float _maxDelta = 1.0f / 3.0f;

  bool _dirty = true;
  int _busy = 0;
  double _idleInterval = 0.5;
  int64_t _renderedFrames = 0;
  bool _quitting = false;
  bool _paused = false;
  Application* _previous = nullptr;
};

}  // namespace Quorvane::Engine
