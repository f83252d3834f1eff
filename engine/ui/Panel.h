#pragma once
// A card or panel: a rounded rectangle in one colour with an optional outline and a soft drop
// shadow, with the app's 24-unit corners by default.
#include "engine/ui/Graphic.h"

namespace Quorvane::Engine {

class Panel final : public Cloneable<Panel, Graphic> {
 public:
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // Blur 0 or a transparent colour: no shadow.
  void SetShadow(Color color, float blur, Vector2 offset = {0, 12});
  Color ShadowColor() const { return _shadowColor; }
  // A band of `width` units inside the edge; width 0: none.
  void SetOutline(Color color, float width);

  void Draw(DrawContext& context) override;

 private:
  float _radius = 24;
  Color _shadowColor{0, 0, 0, 0.45f};
  float _shadowBlur = 32;
  Vector2 _shadowOffset{0, 12};
  Color _outlineColor{1, 1, 1, 0};
  float _outlineWidth = 0;
};

}  // namespace Quorvane::Engine
