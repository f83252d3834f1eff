#pragma once
// Scales its element to its parent's height, centred on the parent and turned with it; a
// ResizeInformer on the parent calls it again whenever the parent's size changes.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane::UI {

class FitToParent final : public Engine::Component {
 public:
  // While enabled: local position 0, uniform scale parent height ÷ own height, parent's rotation.
  void Fit();
  void NotifyResize() { Fit(); }

 protected:
  void OnEnable() override { Fit(); }
};

class ResizeInformer final : public Engine::Component {
 public:
  explicit ResizeInformer(std::vector<FitToParent*> listeners = {});
  void AddListener(FitToParent* listener) { _listeners.emplace_back(listener); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<Engine::Ref<FitToParent>> _listeners;
  Engine::Vector2 _lastSize{-1, -1};
};

}  // namespace Quorvane::UI
