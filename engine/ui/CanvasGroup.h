#pragma once
// Alpha and interaction gating for a subtree: values multiply (alpha) or combine (flags) down
// the hierarchy until a group that ignores its parents.
#include "engine/core/Object.h"

namespace Quorvane::Engine {

class CanvasGroup final : public Cloneable<CanvasGroup> {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks);
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore);

  // The product of the alphas of the enabled groups on the object and its ancestors.
  static float EffectiveAlpha(const Object& object);
  // Whether the groups above (and on) the object let its controls take input.
  static bool GroupsAllowInteraction(const Object& object);
  static bool GroupsBlockRaycasts(const Object& object);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace Quorvane::Engine
