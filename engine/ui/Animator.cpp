/*
 * Plays named states, each a timeline of tracks that animate properties of this object or of
 * objects found by path. Play poses a state at time 0, Update feeds frame time into Advance, and
 * Advance moves _time and calls Apply, which writes the track values through ApplyTrack. At the
 * end of a state, OnStateEnd fires and the state loops, moves on to its Next or stays on its last
 * pose. Trigger picks a transition by the current state and ends in Play as well. Listeners may
 * switch states or destroy the animator, so Advance checks for both after calling them.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Quorvane::Engine {

namespace {
// Negative starts and durations become 0. The callers then fill the From/To pair that ApplyTrack
// reads for the given property: values, vectors or colours.
AnimTrack Make(std::string target, AnimProperty property, float start, float duration, Ease ease) {
  AnimTrack t;
  t.Target = std::move(target);
  t.Property = property;
  t.Start = std::max(0.0f, start);
  t.Duration = std::max(0.0f, duration);
  t.Easing = ease;
  return t;
}
}  // namespace

AnimTrack AnimTrack::Alpha(std::string target, float from, float to, float start, float duration, Ease ease) {
  AnimTrack t = Make(std::move(target), AnimProperty::Alpha, start, duration, ease);
  t.FromValue = from;
  t.ToValue = to;
  return t;
}
AnimTrack AnimTrack::Move(std::string target, Vector2 from, Vector2 to, float start, float duration, Ease ease) {
  AnimTrack t = Make(std::move(target), AnimProperty::AnchoredPosition, start, duration, ease);
  t.FromVector = from;
  t.ToVector = to;
  return t;
}
AnimTrack AnimTrack::Scale(std::string target, Vector2 from, Vector2 to, float start, float duration, Ease ease) {
  AnimTrack t = Make(std::move(target), AnimProperty::Scale, start, duration, ease);
  t.FromVector = from;
  t.ToVector = to;
  return t;
}
AnimTrack AnimTrack::Rotation(std::string target, float from, float to, float start, float duration, Ease ease) {
  AnimTrack t = Make(std::move(target), AnimProperty::Rotation, start, duration, ease);
  t.FromValue = from;
  t.ToValue = to;
  return t;
}
AnimTrack AnimTrack::YRotation(std::string target, float from, float to, float start, float duration, Ease ease) {
  AnimTrack t = Make(std::move(target), AnimProperty::YRotation, start, duration, ease);
  t.FromValue = from;
  t.ToValue = to;
  return t;
}
AnimTrack AnimTrack::Tint(std::string target, Color from, Color to, float start, float duration, Ease ease) {
  AnimTrack t = Make(std::move(target), AnimProperty::Color, start, duration, ease);
  t.FromColor = from;
  t.ToColor = to;
  return t;
}
AnimTrack AnimTrack::SpriteSwap(std::string target, std::string picture, float at) {
  // A zero duration turns the track into a step: its progress is 0 before `at` and 1 from then on.
  AnimTrack t = Make(std::move(target), AnimProperty::Sprite, at, 0, Ease::Linear);
  t.Sprite = std::move(picture);
  return t;
}

void Animator::AddState(AnimatorState state) {
  float length = 0;
  for (const AnimTrack& t : state.Tracks) length = std::max(length, t.End());
  // Length can be set longer than the tracks to hold the last pose, but never shorter: tracks
  // ending at 0.5 and 1.2 raise a Length of 1 to 1.2.
  state.Length = std::max(state.Length, length);
  // Earlier tracks first, so a later track on the same property wins once it has begun.
  std::stable_sort(state.Tracks.begin(), state.Tracks.end(),
                   [](const AnimTrack& a, const AnimTrack& b) { return a.Start < b.Start; });
  // Names stay unique: a state added again replaces the old one. If it is playing, _current and
  // _time are kept, so it carries on at the same time with the new tracks.
  for (auto& s : _states) {
    if (s.Name == state.Name) {
      s = std::move(state);
      return;
    }
  }
  _states.push_back(std::move(state));
}

// State names are not checked here; an unknown target makes Trigger return false when Play fails
// to find it.
void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  _transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
}

const AnimatorState* Animator::Find(const std::string& name) const {
  for (const auto& s : _states) {
    if (s.Name == name) return &s;
  }
  return nullptr;
}

bool Animator::Trigger(const std::string& trigger) {
  // A transition from this very state beats one from any state.
  const Transition* chosen = nullptr;
  for (const auto& t : _transitions) {
    if (t.Trigger != trigger) continue;
    if (t.From == _current) {
      chosen = &t;
      break;
    }
    // The first "*" match is remembered but the search goes on, since an exact match may come
    // later in the list.
    if (t.From == "*" && !chosen) chosen = &t;
  }
  if (!chosen) return false;
  const std::string to = chosen->To;
  return Play(to);
}

// Playing the current state restarts it. An unknown name changes nothing, and a state that is cut
// short gets no OnStateEnd.
bool Animator::Play(const std::string& name) {
  const AnimatorState* state = Find(name);
  if (!state) return false;
  _current = name;
  _time = 0;
  _ended = false;
  // Poses the objects at once, so they don't show the previous state until the next Update.
  Apply(*state, 0);
  return true;
}

void Animator::Start() {
  // A state chosen before Start keeps playing; the default only fills the gap.
  if (_current.empty() && !_default.empty()) Play(_default);
}

void Animator::Update() { Advance(_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Advance(float dt) {
  const AnimatorState* state = Find(_current);
  // A finished state without a loop stays idle until Play clears _ended.
  if (!state || (_ended && !state->Loop)) return;
  _time += std::max(0.0f, dt);
  // A timeline in a pause between tracks changes nothing, yet the loop must not fall asleep.
  if (auto* app = Application::Current()) app->MarkDirty();
  if (_time < state->Length) {
    Apply(*state, _time);
    return;
  }
  // Copied because listeners may add or replace states, after which `state` can't be relied on.
  const std::string name = state->Name;
  // The length check keeps a looping state of zero length away from the division and fmod below.
  if (state->Loop && state->Length > 0) {
    // Every completed pass ends once; the new pass shows where it has got to.
    const int passes = static_cast<int>(_time / state->Length);
    // With a Length of 2 and _time at 4.5, passes is 2 and the new time is 0.5.
    _time = std::fmod(_time, state->Length);
    // A long frame can jump over the end, so the final pose is written first. Later tracks that
    // have not begun in the new pass then leave finished values behind, not half-way ones.
    Apply(*state, state->Length);
    Apply(*state, _time);
    Ref<Animator> alive(this);
    // Stops as soon as a listener destroys the animator or moves it to another state.
    for (int i = 0; i < passes && alive && _current == name; ++i) OnStateEnd.Invoke(name);
    return;
  }
  _time = state->Length;
  Apply(*state, _time);
  // Set before the listeners run: if one replays this same state, Play clears the flag, and the
  // check below then leaves that fresh run alone.
  _ended = true;
  const std::string next = state->Next;
  Ref<Animator> alive(this);
  OnStateEnd.Invoke(name);
  // A listener may have moved on already.
  if (alive && _current == name && _ended && !next.empty()) Play(next);
}

Object* Animator::Resolve(const std::string& path) {
  // An empty path means the animator's own object. Other paths are looked up on each call, and a
  // null result makes ApplyTrack skip the track.
  if (path.empty()) return &GetObject();
  return GetObject().Find(path);
}

void Animator::Apply(const AnimatorState& state, float time) {
  // The first track of each element and property sets the pose before it starts; later ones
  // only take over once they begin.
  std::vector<std::pair<std::string, AnimProperty>> seen;
  // Relies on the order by Start from AddState. With alpha tracks on one target starting at 0.5
  // and 2, time 0.2 shows the first one's From value; from 2 on the second is written after the
  // first and wins.
  for (const AnimTrack& t : state.Tracks) {
    const auto key = std::make_pair(t.Target, t.Property);
    const bool first = std::find(seen.begin(), seen.end(), key) == seen.end();
    if (first) seen.push_back(key);
    if (time >= t.Start || first) ApplyTrack(t, time);
  }
}

void Animator::ApplyTrack(const AnimTrack& track, float time) {
  Object* target = Resolve(track.Target);
  if (!target) return;
  // A track with Start 1 and Duration 2 is at 0.25 when time is 1.5. Before the start the clamp
  // gives 0, the From value; zero duration is handled apart to avoid dividing by zero.
  const float raw = track.Duration <= 0 ? (time >= track.Start ? 1.0f : 0.0f)
                                        : Clamp01((time - track.Start) / track.Duration);
  const float k = EaseValue(track.Easing, raw);
  RectTransform& rt = target->Transform();
  switch (track.Property) {
    case AnimProperty::Alpha: {
      const float a = Lerp(track.FromValue, track.ToValue, k);
      // A CanvasGroup takes precedence; without one, only the alpha of the Graphic's colour
      // changes.
      if (auto* group = target->GetComponent<CanvasGroup>()) {
        group->SetAlpha(a);
      } else if (auto* graphic = target->GetComponent<Graphic>()) {
        graphic->SetColor(WithAlpha(graphic->GetColor(), a));
      }
      break;
    }
    case AnimProperty::AnchoredPosition: rt.SetAnchoredPosition(Lerp(track.FromVector, track.ToVector, k)); break;
    case AnimProperty::Scale: rt.SetLocalScale(Lerp(track.FromVector, track.ToVector, k)); break;
    case AnimProperty::Rotation: rt.SetRotation(Lerp(track.FromValue, track.ToValue, k)); break;
    case AnimProperty::YRotation: rt.SetYRotation(Lerp(track.FromValue, track.ToValue, k)); break;
    case AnimProperty::Color:
      if (auto* graphic = target->GetComponent<Graphic>()) graphic->SetColor(Lerp(track.FromColor, track.ToColor, k));
      break;
    case AnimProperty::Sprite:
      // Tests raw progress, so easing plays no part. Before its time the track leaves the picture
      // alone, even as the first track, so a loop that should return to an earlier picture needs
      // its own swap at 0.
      if (raw >= 1) {
        if (auto* image = target->GetComponent<Image>()) image->SetPicture(track.Sprite);
      }
      break;
  }
}

}  // namespace Quorvane::Engine
