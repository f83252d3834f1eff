#pragma once
// Named states, each a timeline of tweens on named child elements, and triggers that move from
// one state to another. Built from C++ descriptions:
//
//   AnimatorState spin{"Spin", {AnimTrack::YRotation("Coin", 0, 360, 0, 0.6f)}};
//   animator->AddState(spin);
//   animator->AddTransition("Idle", "Flip", "Spin");
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace Quorvane::Engine {

enum class AnimProperty { Alpha, AnchoredPosition, Scale, Rotation, YRotation, Color, Sprite };

// One property of one element animated from a value to a value over part of the timeline.
struct AnimTrack {
  std::string Target;  // a child path below the animator ("Card/Face"); empty: the animator's own object
  AnimProperty Property = AnimProperty::Alpha;
  float Start = 0;     // seconds into the state
  float Duration = 0;  // 0: jumps to the end value at Start
  Ease Easing = Ease::Linear;
  float FromValue = 0, ToValue = 0;
  Vector2 FromVector, ToVector;
  Color FromColor, ToColor;
  std::string Sprite;  // the picture shown from Start on

  static AnimTrack Alpha(std::string target, float from, float to, float start, float duration, Ease ease = Ease::Linear);
  static AnimTrack Move(std::string target, Vector2 from, Vector2 to, float start, float duration, Ease ease = Ease::Linear);
  static AnimTrack Scale(std::string target, Vector2 from, Vector2 to, float start, float duration, Ease ease = Ease::Linear);
  static AnimTrack Rotation(std::string target, float from, float to, float start, float duration, Ease ease = Ease::Linear);
  static AnimTrack YRotation(std::string target, float from, float to, float start, float duration, Ease ease = Ease::Linear);
  static AnimTrack Tint(std::string target, Color from, Color to, float start, float duration, Ease ease = Ease::Linear);
  static AnimTrack SpriteSwap(std::string target, std::string picture, float at);

  float End() const { return Start + Duration; }
};

struct AnimatorState {
  AnimatorState() = default;
  AnimatorState(std::string name, std::vector<AnimTrack> tracks, bool loop = false, std::string next = {})
      : Name(std::move(name)), Tracks(std::move(tracks)), Loop(loop), Next(std::move(next)) {}

  std::string Name;
  std::vector<AnimTrack> Tracks;
  bool Loop = false;
  // Entered by itself when the timeline ends (after the end event); empty: stays.
  std::string Next;
  // The timeline's length: the latest track end unless set longer.
  float Length = 0;
};

class Animator final : public Cloneable<Animator> {
 public:
  // Called with the state's name each time its timeline reaches the end (every loop for looping states).
  Event<std::string> OnStateEnd;

  void AddState(AnimatorState state);
  bool HasState(const std::string& name) const { return Find(name) != nullptr; }
  // From `from` (or any state with "*") on `trigger` to `to`.
  void AddTransition(std::string from, std::string trigger, std::string to);
  // The state entered when the animator first runs.
  void SetDefaultState(std::string name) { _default = std::move(name); }

  const std::string& CurrentState() const { return _current; }
  bool IsInState(const std::string& name) const { return _current == name; }
  // Seconds into the current state's timeline.
  float StateTime() const { return _time; }
  // Takes the transition from the current state for this trigger; false when there is none.
  bool Trigger(const std::string& trigger);
  // Enters a state from its start (also when already in it); false for an unknown name.
  bool Play(const std::string& name);
  // Runs on unscaled time (menus while the game is paused).
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
  // Applies the timeline `dt` seconds on; Update calls it each frame.
  void Advance(float dt);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Transition {
    std::string From, Trigger, To;
  };
  const AnimatorState* Find(const std::string& name) const;
  void Apply(const AnimatorState& state, float time);
  void ApplyTrack(const AnimTrack& track, float time);
  Object* Resolve(const std::string& path);

  std::vector<AnimatorState> _states;
  std::vector<Transition> _transitions;
  std::string _default;
  std::string _current;
  float _time = 0;
  bool _ended = false;
  bool _unscaled = false;
};

}  // namespace Quorvane::Engine
