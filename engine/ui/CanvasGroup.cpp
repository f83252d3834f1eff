/*
 * Combines the settings of enabled groups by walking from an object up through its ancestors.
 * Nothing is cached, so a changed flag or a moved object counts at the next query. The walk ends
 * early at a group that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Application.h"

namespace Quorvane::Engine {

namespace {
void Dirty() {
  if (auto* app = Application::Current()) app->MarkDirty();
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  alpha = Clamp01(alpha);
  // Compared after clamping, so setting 1.5 on a group already at 1 causes no redraw.
  if (alpha == _alpha) return;
  _alpha = alpha;
  Dirty();
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  Dirty();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  _ignoreParentGroups = ignore;
  Dirty();
}

float CanvasGroup::EffectiveAlpha(const Object& object) {
  float alpha = 1;
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->Enabled()) continue;
      alpha *= g->_alpha;
      // The group's own alpha is already multiplied in; only what lies above it is skipped.
      if (g->_ignoreParentGroups) return alpha;
    }
  }
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->Enabled()) continue;
      // Tested before the ignore flag, so a group that ignores its parents can still switch off
      // its own subtree.
      if (!g->_interactable) return false;
      if (g->_ignoreParentGroups) return true;
    }
  }
  return true;
}

bool CanvasGroup::GroupsBlockRaycasts(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->Enabled()) continue;
      if (!g->_blocksRaycasts) return false;
      if (g->_ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace Quorvane::Engine
