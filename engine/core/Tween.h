#pragma once
// Value tweens with easing, delay, loops and callbacks; sequences of tweens; kill by target.
//
//   Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       ->SetEase(Ease::OutQuad)->SetTarget(this)->OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane::Engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
};
// The eased fraction for t in 0..1; 0 at 0 and 1 at 1 (back and elastic overshoot in between).
float EaseValue(Ease ease, float t);

enum class LoopType {
  Restart,   // each loop runs from the start again
  PingPong,  // every second loop runs backwards
};

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  // A tween of any value type with Lerp(T, T, float): from the getter's value when it starts
  // (after its delay) to `end`.
  template <class T>
  static TweenPtr To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
  // From `from` to `to`, calling `setter` each step.
  template <class T>
  static TweenPtr Value(T from, T to, float duration, std::function<void(T)> setter);
  static SequencePtr NewSequence();
  // Kills every running tween with this target; with `complete` they jump to their end first
  // and call OnComplete. Returns how many were killed.
  static int KillTweensOf(const void* target, bool complete = false);
  static bool IsTweening(const void* target);
  static void KillAll(bool complete = false);
  static size_t ActiveCount();

  TweenPtr SetEase(Ease ease);
  TweenPtr SetDelay(float seconds);
  // loops: how many times it runs (-1: for ever).
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenPtr SetTarget(const void* target);
  // Runs on unscaled time (ignores the time scale).
  TweenPtr SetUnscaled(bool unscaled = true);
  // The tween dies quietly (no callbacks) once this object or component is destroyed.
  TweenPtr SetLink(const std::shared_ptr<LifeToken>& life);
  TweenPtr OnUpdate(std::function<void()> callback);
  TweenPtr OnStepComplete(std::function<void()> callback);
  TweenPtr OnComplete(std::function<void()> callback);
  TweenPtr OnKill(std::function<void()> callback);

  // Stops the tween; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  void Complete();
  void Pause() { _paused = true; }
  void Play() { _paused = false; }

  bool IsActive() const { return !_killed; }
  bool IsComplete() const { return _completed; }
  bool IsPaused() const { return _paused; }
  float Duration() const { return _duration; }
  float Delay() const { return _delay; }
  int Loops() const { return _loops; }
  // Duration of all loops, infinite for endless loops.
  float FullDuration() const;
  const void* Target() const { return _target; }
  bool IsUnscaled() const { return _unscaled; }
  bool IsInSequence() const { return _inSequence; }
  bool HasTarget(const void* target) const;

  // Advances by `dt` seconds; the tween manager calls it once per frame.
  void Advance(float dt);

 protected:
  explicit Tween(float duration) : _duration(duration < 0 ? 0 : duration) {}
  // Takes the start value (first time the tween runs after its delay).
  virtual void Startup() {}
  // Shows the state at `time` seconds into one loop (0..Duration), already reversed for ping-pong.
  virtual void Render(float time) = 0;
  virtual bool HasNestedTarget(const void*) const { return false; }
  virtual void OnSequenceRewind() {}
  void SetDuration(float duration) { _duration = duration; }

  Ease _ease = Ease::Linear;

 private:
  friend class Sequence;
  friend class TweenManager;
  bool LinkDead() const { return _link && !_link->Alive; }
  // `position` seconds into the tween after its delay, callbacks included.
  void Goto(float position);
  void EnsureStarted();
  void FinishKill(bool callbacks);
  // For sequences: `time` seconds from the child's place in the sequence, delay included.
  void GotoFromSequence(float time);

  float _duration;
  float _delay = 0;
  float _delayLeft = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  const void* _target = nullptr;
  bool _unscaled = false;
  std::shared_ptr<LifeToken> _link;
  std::function<void()> _onUpdate, _onStepComplete, _onComplete, _onKill;
  float _position = 0;
  int _loopIndex = 0;
  int64_t _createdFrame = 0;
  bool _started = false;
  bool _completed = false;
  bool _killed = false;
  bool _paused = false;
  bool _inSequence = false;
  bool _delaySet = false;
};

template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
  ValueTween(T from, T end, float duration, std::function<void(T)> setter)
      : Tween(duration), _setter(std::move(setter)), _start(from), _end(end), _hasStart(true) {}

 protected:
  void Startup() override {
    if (!_hasStart && _getter) _start = _getter();
    _hasStart = true;
  }
  void Render(float time) override {
    const float d = Duration();
    const float t = d <= 0 ? 1.0f : time / d;
    if (_setter) _setter(Lerp(_start, _end, EaseValue(_ease, t)));
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _start{};
  T _end;
  bool _hasStart = false;
};

// Tweens and callbacks placed on one timeline; itself a tween (loops, callbacks, kill).
class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) { _ease = Ease::Linear; }
  // After everything so far.
  SequencePtr Append(TweenPtr tween);
  // At the start of the last appended or joined item.
  SequencePtr Join(TweenPtr tween);
  SequencePtr Insert(float at, TweenPtr tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> callback);
  SequencePtr InsertCallback(float at, std::function<void()> callback);

 protected:
  void Render(float time) override;
  bool HasNestedTarget(const void* target) const override;
  void OnSequenceRewind() override;

 private:
  struct Item {
    float At = 0;
    TweenPtr Child;
    std::function<void()> Callback;
  };
  SequencePtr Self();
  void Place(float at, TweenPtr tween);
  std::vector<Item> _items;
  float _lastStart = 0;
  float _lastTime = -1;
};

// The running tweens of an application.
class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  TweenPtr Add(TweenPtr tween);
  void Tick(float scaledDelta, float unscaledDelta);
  int KillTarget(const void* target, bool complete);
  bool IsTweening(const void* target) const;
  void KillAll(bool complete);
  size_t ActiveCount() const;
  // Drops every tween without a callback (teardown).
  void Clear() { _tweens.clear(); }

 private:
  std::vector<TweenPtr> _tweens;
};

TweenManager& CurrentTweens();

template <class T>
TweenPtr Tween::To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return CurrentTweens().Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

template <class T>
TweenPtr Tween::Value(T from, T to, float duration, std::function<void(T)> setter) {
  return CurrentTweens().Add(std::make_shared<ValueTween<T>>(from, to, duration, std::move(setter)));
}

}  // namespace Quorvane::Engine
