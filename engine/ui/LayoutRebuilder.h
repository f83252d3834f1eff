#pragma once
// Runs the layout pass: objects marked dirty are rebuilt from their layout root (the highest
// ancestor still inside layout groups) once per frame in the layout phase, or at once on request.
// Controllers also notice changes of their own size, their children and their children's texts
// by themselves, so most code never has to mark anything.
#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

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

  // Controllers register while enabled so their inputs can be watched.
  static void Register(Component& controller);
  static void Unregister(Component& controller);
};

}  // namespace Quorvane::Engine
