#pragma once
// Gives an animator its controller only when its element is created, from the app's controller
// resources by path, and lets the controller go when the element is destroyed — so an animator
// on a pooled or late-built element never runs a controller it was not meant to have yet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Animator.h"

namespace Quorvane::Workaround {

// An animation controller: states, the triggers between them and the state entered first.
struct AnimatorController {
  struct Transition {
    std::string From, Trigger, To;
  };
  std::vector<Engine::AnimatorState> States;
  std::vector<Transition> Transitions;
  std::string DefaultState;
  // Adds the states and transitions to `animator`.
  void ApplyTo(Engine::Animator& animator) const;
};

// The app's animation controllers, made on demand from registered descriptions and held in
// memory while something uses them.
class AnimatorControllers {
 public:
  static void Register(const std::string& path, std::function<AnimatorController()> make);
  static bool IsRegistered(const std::string& path);
  // The controller at `path` (shared with its other users); null, with a warning, when unknown.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
  // Drops one user's hold; the controller leaves memory with its last user.
  static void Unload(std::shared_ptr<AnimatorController>& controller);
  static bool IsLoaded(const std::string& path);
};

class DelayedAnimatorInitializer final : public Engine::Component {
 public:
  // `animator` null: the one on the same element.
  explicit DelayedAnimatorInitializer(std::string controllerPath, Engine::Animator* animator = nullptr);

  const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
  Engine::Animator* GetAnimator() const { return _animator.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Animator> _animator;
  std::string _controllerPath;
  std::shared_ptr<AnimatorController> _controller;
};

}  // namespace Quorvane::Workaround
