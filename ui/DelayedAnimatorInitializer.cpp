/*
 * Builds animation controllers on demand and shares each among its users. Register must have
 * stored a maker for a path before an initializer with that path wakes; Awake then loads the
 * controller and copies its states into the animator, and OnDestroy gives up the hold.
 */
#include "ui/DelayedAnimatorInitializer.h"

#include <map>

#include "engine/base/Log.h"

namespace Quorvane::Workaround {

using namespace Engine;

namespace {
struct Entry {
  std::function<AnimatorController()> Make;
  // Weak, so the registry itself never keeps a controller in memory.
  std::weak_ptr<AnimatorController> Loaded;
};
std::map<std::string, Entry>& Registry() {
  // Created on first use, so registering works even during static initialization.
  static std::map<std::string, Entry> registry;
  return registry;
}
}  // namespace

void AnimatorController::ApplyTo(Animator& animator) const {
  for (const AnimatorState& state : States) animator.AddState(state);
  for (const Transition& t : Transitions) animator.AddTransition(t.From, t.Trigger, t.To);
  if (!DefaultState.empty()) animator.SetDefaultState(DefaultState);
}

void AnimatorControllers::Register(const std::string& path, std::function<AnimatorController()> make) {
  // Replaces only the maker: a controller already loaded stays shared until its last user lets go.
  Registry()[path].Make = std::move(make);
}

bool AnimatorControllers::IsRegistered(const std::string& path) { return Registry().count(path) != 0; }

std::shared_ptr<AnimatorController> AnimatorControllers::Load(const std::string& path) {
  auto it = Registry().find(path);
  // A path registered with an empty function counts as unknown.
  if (it == Registry().end() || !it->second.Make) {
    Log::Warning("No animation controller at {0}", path);
    return nullptr;
  }
  // While someone still holds the controller it is shared; otherwise the maker runs again.
  if (auto held = it->second.Loaded.lock()) return held;
  auto controller = std::make_shared<AnimatorController>(it->second.Make());
  it->second.Loaded = controller;
  return controller;
}

void AnimatorControllers::Unload(std::shared_ptr<AnimatorController>& controller) { controller.reset(); }

bool AnimatorControllers::IsLoaded(const std::string& path) {
  auto it = Registry().find(path);
  return it != Registry().end() && !it->second.Loaded.expired();
}

DelayedAnimatorInitializer::DelayedAnimatorInitializer(std::string controllerPath, Animator* animator)
    : _animator(animator), _controllerPath(std::move(controllerPath)) {}

void DelayedAnimatorInitializer::Awake() {
  // An animator passed to the constructor takes precedence over the element's own.
  if (!_animator) _animator = GetComponent<Animator>();
  // No path: the animator keeps whatever its layout gave it.
  if (_controllerPath.empty()) return;
  _controller = AnimatorControllers::Load(_controllerPath);
  if (_controller && _animator) _controller->ApplyTo(*_animator);
}

void DelayedAnimatorInitializer::OnDestroy() {
  // The engine's animator keeps no separate controller to detach; the states it was given go
  // with it, and the controller leaves memory once no element holds it.
  if (_controller) AnimatorControllers::Unload(_controller);
}

}  // namespace Quorvane::Workaround
