#pragma once
// Something a UI object draws (a picture, a text), with a colour and a raycast-target flag.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Fonts.h"
#include "engine/platform/Renderer.h"

namespace Quorvane::Engine {

struct DrawContext {
  Renderer& Target;
  FontLibrary* Fonts = nullptr;
  float Alpha = 1;  // of the canvas groups above
};

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color);
  // A second colour multiplied in by transitions (button states), so the base colour stays.
  Color Tint() const { return _tint; }
  void SetTint(Color tint);
  // The colour drawn: colour × tint.
  Color DrawColor() const { return _color * _tint; }
  // Whether pointer raycasts stop at this element.
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  virtual void Draw(DrawContext& context) = 0;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  static void MarkDirty();

 private:
  Color _color{1, 1, 1, 1};
  Color _tint{1, 1, 1, 1};
  bool _raycastTarget = true;
};

}  // namespace Quorvane::Engine
