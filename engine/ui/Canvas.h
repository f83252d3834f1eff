#pragma once
// The root of a scene's UI: scales a reference resolution to the screen and orders the
// scenes' UIs by sort order.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane::Engine {

class Canvas final : public Cloneable<Canvas> {
 public:
  static constexpr Vector2 DefaultReference{1080, 1920};

  Vector2 ReferenceResolution() const { return _reference; }
  void SetReferenceResolution(Vector2 reference);
  // Higher draws later (on top) and is hit first.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order);

  // Screen pixels per canvas unit: the reference fits the screen whole, so a narrower screen
  // matches width and a wider one matches height (the other side grows).
  float ScaleFactor() const;
  // The canvas's size in its own units.
  Vector2 Size() const;
  // Brings the root's space up to date with the screen.
  void Refresh();

  // Root canvases of every loaded scene, in draw order (sort order, then scene order).
  static std::vector<Canvas*> All();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Vector2 _reference = DefaultReference;
  int _sortOrder = 0;
};

}  // namespace Quorvane::Engine
