/*
 * Moves values over time: each frame TweenManager::Tick hands a delta to Advance, which uses up
 * the delay and passes a position to Goto, and Goto picks the loop, calls the virtual Render and
 * then fires the callbacks. A Sequence is a tween whose Render positions its children through
 * GotoFromSequence, so children ignore Advance and leave the manager's list. A killed or completed
 * tween stays in that list, flagged, until the sweep at the end of Tick. Callbacks may kill or
 * create tweens, so loops that can run them work on a copy or a fixed count.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Quorvane::Engine {

float EaseValue(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  // The clamps make both ends exact: the InExpo formula alone would give 2 to the power -10, about
  // 0.001, at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float back1 = 1.70158f;
  const float back2 = back1 * 1.525f;
  // back3 - back1 is 1, which is what brings InBack to exactly 1 at the end.
  const float back3 = back1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The two halves must meet in the middle: at t = 0.5 the first gives 2 * 0.25 = 0.5 and the
    // second 1 - 1 / 2 = 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack: return back3 * t * t * t - back1 * t * t;
    case Ease::OutBack: return 1 + back3 * std::pow(t - 1, 3.0f) + back1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((back2 + 1) * 2 * t - back2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((back2 + 1) * (t * 2 - 2) + back2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    case Ease::InOutElastic: {
      const float c5 = 2 * pi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
  }
  return t;
}

TweenManager& CurrentTweens() { return Application::Instance().Tweens(); }

SequencePtr Tween::NewSequence() {
  auto seq = std::make_shared<Sequence>();
  CurrentTweens().Add(seq);
  return seq;
}

// With no current application there is nothing to kill and the answer is 0; the calls below treat
// that case the same way.
int Tween::KillTweensOf(const void* target, bool complete) {
  auto* app = Application::Current();
  return app ? app->Tweens().KillTarget(target, complete) : 0;
}

bool Tween::IsTweening(const void* target) {
  auto* app = Application::Current();
  return app && app->Tweens().IsTweening(target);
}

void Tween::KillAll(bool complete) {
  if (auto* app = Application::Current()) app->Tweens().KillAll(complete);
}

size_t Tween::ActiveCount() {
  auto* app = Application::Current();
  return app ? app->Tweens().ActiveCount() : 0;
}

TweenPtr Tween::SetEase(Ease ease) {
  _ease = ease;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  _delay = std::max(0.0f, seconds);
  // Before the start this restarts the whole wait; afterwards the countdown is left alone.
  // Sequences read _delay instead of _delayLeft.
  if (!_started) _delayLeft = _delay;
  return shared_from_this();
}

// Zero loops count as one and any negative number as endless. The duration is read here, so fill a
// sequence before making it endless: an empty one has length 0 and would be set to a single run.
TweenPtr Tween::SetLoops(int loops, LoopType type) {
  _loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  // A zero-length tween looping for ever would never let a frame end.
  if (_loops < 0 && _duration <= 0) _loops = 1;
  _loopType = type;
  return shared_from_this();
}

// The target is only compared by address, so killing by target needs the same pointer value that
// was set here.
TweenPtr Tween::SetTarget(const void* target) {
  _target = target;
  return shared_from_this();
}

TweenPtr Tween::SetUnscaled(bool unscaled) {
  _unscaled = unscaled;
  return shared_from_this();
}

TweenPtr Tween::SetLink(const std::shared_ptr<LifeToken>& life) {
  _link = life;
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
  _onUpdate = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnStepComplete(std::function<void()> callback) {
  _onStepComplete = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
  _onComplete = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
  _onKill = std::move(callback);
  return shared_from_this();
}

float Tween::FullDuration() const {
  if (_loops < 0) return std::numeric_limits<float>::infinity();
  return _duration * static_cast<float>(_loops);
}

// A sequence also matches through its children, so killing by a child's target stops the whole
// sequence.
bool Tween::HasTarget(const void* target) const { return (_target && _target == target) || HasNestedTarget(target); }

// Startup runs once in a tween's life, so a start value read from a getter is kept through later
// loops and rewinds.
void Tween::EnsureStarted() {
  if (_started) return;
  _started = true;
  Startup();
}

// The flag is set before the callback runs, so a Kill from inside it returns at once. A tween that
// simply reaches its end does not come through here, and its OnKill is not called.
void Tween::FinishKill(bool callbacks) {
  if (_killed) return;
  _killed = true;
  if (callbacks && _onKill) {
    auto onKill = std::move(_onKill);
    onKill();
  }
}

void Tween::Advance(float dt) {
  if (_killed || _completed || _paused || _inSequence) return;
  if (LinkDead()) {
    FinishKill(false);
    return;
  }
  if (_delayLeft > 0) {
    _delayLeft -= dt;
    if (_delayLeft > 0) return;
    // The part of the frame beyond the delay is not lost: with 0.1 s left and a step of 0.25 s,
    // the tween starts and moves 0.15 s.
    dt = -_delayLeft;
    _delayLeft = 0;
  }
  EnsureStarted();
  Goto(_position + dt);
}

// Order matters: the value is rendered before any callback, so callbacks see the new state, and
// _killed is checked between them because each one may kill the tween.
void Tween::Goto(float position) {
  if (LinkDead()) {
    FinishKill(false);
    return;
  }
  const float full = FullDuration();
  bool done = false;
  if (_loops >= 0 && position >= full) {
    position = full;
    done = true;
  }
  if (position < 0) position = 0;
  _position = position;
  int loop = 0;
  float local = 0;
  if (_duration <= 0) {
    loop = done ? std::max(_loops - 1, 0) : 0;
  } else if (done) {
    // The end belongs to the last loop. Plain division would place 3 s of a 3 x 1 s tween at the
    // start of a fourth loop and show the start value.
    loop = _loops - 1;
    local = _duration;
  } else {
    loop = static_cast<int>(std::floor(position / _duration));
    local = position - static_cast<float>(loop) * _duration;
  }
  // Counts loop ends crossed in this step; the last one is reported in the done branch. Jumping
  // from 0.5 s to the end of 3 x 1 s gives 2 here and 1 there. Going backwards makes it negative,
  // so nothing fires.
  const int passed = loop - _loopIndex;
  _loopIndex = loop;
  // Odd loops are mirrored, so a ping-pong tween with two loops finishes on its start value.
  const bool reversed = _loopType == LoopType::PingPong && (loop % 2 == 1);
  Render(reversed ? _duration - local : local);
  for (int i = 0; i < passed && !_killed; ++i) {
    if (_onStepComplete) _onStepComplete();
  }
  if (_onUpdate && !_killed) _onUpdate();
  if (done && !_killed && !_completed) {
    _completed = true;
    if (_onStepComplete) _onStepComplete();
    if (_onComplete) _onComplete();
  }
}

// Can move a child either way. A time before the delay puts a started child back to its start
// value, while one that has not started is left untouched so its getter is not read early.
void Tween::GotoFromSequence(float time) {
  if (time < _delay) {
    if (_started) {
      _completed = false;
      _loopIndex = 0;
      Render(0);
      _position = 0;
    }
    return;
  }
  EnsureStarted();
  const float position = std::min(time - _delay, FullDuration());
  if (_completed) {
    // A finished child stays quiet while the sequence runs on past it; an earlier position reopens
    // it so that it can complete again.
    if (position >= FullDuration()) return;
    _completed = false;
    _loopIndex = 0;
  }
  Goto(position);
}

// Works on a paused or still delayed tween too: the delay is dropped and the start value taken
// before the jump.
void Tween::Complete() {
  if (_killed || _completed) return;
  _delayLeft = 0;
  EnsureStarted();
  if (_loops < 0) {
    // An endless tween completes at the end of a forward run.
    _loops = 1;
    _loopIndex = 0;
  }
  Goto(FullDuration());
}

// With complete set, OnComplete runs before OnKill.
void Tween::Kill(bool complete) {
  if (_killed) return;
  if (complete) Complete();
  FinishKill(true);
}

// ---- Sequence ----

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

// The child's delay and loops are measured now, so set them before placing it; later changes do
// not lengthen the sequence. An endless child has to be cut to one run, or the sequence's own
// length would become infinite.
void Sequence::Place(float at, TweenPtr tween) {
  if (!tween) return;
  if (tween->_loops < 0) {
    Log::Warning("An endless tween in a sequence runs once");
    tween->_loops = 1;
  }
  tween->_inSequence = true;
  _items.push_back({at, tween, nullptr});
  SetDuration(std::max(Duration(), at + tween->_delay + tween->FullDuration()));
}

SequencePtr Sequence::Append(TweenPtr tween) {
  // Remembered for Join: after appending 1 s and then 2 s, a joined tween starts at 1 s. Insert
  // and AppendInterval leave this mark where it is.
  _lastStart = Duration();
  Place(_lastStart, std::move(tween));
  return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
  Place(_lastStart, std::move(tween));
  return Self();
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
  Place(std::max(0.0f, at), std::move(tween));
  return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  SetDuration(Duration() + std::max(0.0f, seconds));
  return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
  _items.push_back({Duration(), nullptr, std::move(callback)});
  return Self();
}

SequencePtr Sequence::InsertCallback(float at, std::function<void()> callback) {
  _items.push_back({std::max(0.0f, at), nullptr, std::move(callback)});
  SetDuration(std::max(Duration(), at));
  return Self();
}

bool Sequence::HasNestedTarget(const void* target) const {
  for (const Item& item : _items) {
    if (item.Child && item.Child->HasTarget(target)) return true;
  }
  return false;
}

void Sequence::OnSequenceRewind() { _lastTime = -1; }

void Sequence::Render(float time) {
  const bool backwards = time < _lastTime;
  if (backwards && _loopType == LoopType::Restart) {
    // A new loop: finish the old one, then start over so callbacks fire again.
    Render(Duration());
    if (IsActive()) {
      // Last to first, so when several children drive the same value, the earliest one writes its
      // start value last.
      for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->Child) it->Child->GotoFromSequence(-1);
      }
    }
    // Below every valid time, so a callback placed at 0 counts as newly passed.
    _lastTime = -1;
    Render(time);
    return;
  }
  const float previous = _lastTime;
  _lastTime = time;
  auto visit = [&](Item& item) {
    if (!IsActive()) return;
    if (item.Child) {
      // Children not reached yet are skipped, but started ones are still updated when time falls
      // before their place, which returns them to their start.
      if (time >= item.At || item.Child->_started) item.Child->GotoFromSequence(time - item.At);
    } else if (item.Callback && !backwards && previous < item.At && item.At <= time) {
      item.Callback();
    }
  };
  // Copies: a callback may kill the sequence.
  auto items = _items;
  if (backwards) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) visit(*it);
  } else {
    for (auto& item : items) visit(item);
  }
}

// ---- TweenManager ----

TweenManager::~TweenManager() { _tweens.clear(); }

TweenPtr TweenManager::Add(TweenPtr tween) {
  tween->_createdFrame = Time::FrameCount();
  _tweens.push_back(tween);
  return tween;
}

// Tweens added by callbacks land beyond the fixed count and wait for a later tick; the second
// bound covers a callback that clears the list. The shared pointer keeps the current tween alive
// meanwhile, and erasing waits until the loop is over so indices stay valid.
void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  const int64_t frame = Time::FrameCount();
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
    TweenPtr t = _tweens[i];
    // A tween made during this frame's Update starts moving next frame.
    if (t->_createdFrame == frame) continue;
    t->Advance(t->_unscaled ? unscaledDelta : scaledDelta);
  }
  std::erase_if(_tweens, [](const TweenPtr& t) { return t->_killed || t->_completed || t->_inSequence; });
}

int TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  const auto snapshot = _tweens;
  for (const auto& t : snapshot) {
    // Checked again at each turn, since the callbacks of an earlier kill may already have ended
    // this one. Children are left to their sequence.
    if (t->_inSequence || !t->IsActive() || t->IsComplete() || !t->HasTarget(target)) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const TweenPtr& t) {
    return !t->_inSequence && t->IsActive() && !t->IsComplete() && !t->LinkDead() && t->HasTarget(target);
  });
}

void TweenManager::KillAll(bool complete) {
  const auto snapshot = _tweens;
  for (const auto& t : snapshot) {
    if (!t->_inSequence) t->Kill(complete);
  }
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
    return !t->_inSequence && !t->_killed && !t->_completed && !t->_paused;
  }));
}

}  // namespace Quorvane::Engine
