#pragma once
// Runs the layout pass: objects marked dirty are rebuilt from their layout root (the highest
// ancestor still inside layout groups) once per frame in the layout phase, or at once on request.
// Controllers also notice changes of their own size, their children and their children's texts
// by themselves, so most code never has to mark anything.
#include <cstdint>

#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

// Base of layout groups and fitters: registers while enabled, marks the layout dirty when enabled,
// disabled or told to, and lets the pass watch its inputs.
class LayoutControllerComponent : public Component {
 public:
  // Queues this object's layout for the next layout phase (while active).
  void SetDirty();

 protected:
  LayoutControllerComponent() = default;
  LayoutControllerComponent(const LayoutControllerComponent& other) : Component(other) {}
  void OnEnable() override;
  void OnDisable() override;
  // A hash of what the result depends on besides explicit marks; a change queues a rebuild.
  // By default: the own size, the children (which ones, active, ignored, sizes) and their texts.
  virtual uint64_t LayoutInputs() const;

 private:
  friend class LayoutRebuilder;
  uint64_t _lastInputs = 0;
};

class LayoutRebuilder {
 public:
  // Queues the layout around `rect` for the next layout phase.
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Lays out the tree around `rect` now (sizes are right when this returns).
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Rebuilds everything queued, and every controller whose inputs changed; the layout phase calls it.
  static void RunPendingLayouts();
  // Adds the layout phase handler to the running application once.
  static void EnsureInstalled();
  // Layout roots rebuilt by the last RunPendingLayouts (for tests and benchmarks).
  static int LastRebuildCount();
  static bool IsPending(const RectTransform& rect);

  static void Register(LayoutControllerComponent& controller);
  static void Unregister(LayoutControllerComponent& controller);
  // The object whose subtree is rebuilt for `rect`: the highest ancestor reached through parents
  // that carry layout groups.
  static RectTransform& LayoutRoot(RectTransform& rect);

 private:
  static void RefreshWatchedInputs();
};

}  // namespace Quorvane::Engine
