#pragma once
// Keeps its own object at a width-to-height ratio: one side follows the other, or the object fits
// inside (or covers) its parent, centred.
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::Engine {

class AspectRatioFitter final : public Cloneable<AspectRatioFitter, LayoutControllerComponent>,
                                public ILayoutSelfController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode Mode() const { return _mode; }
  void SetMode(AspectMode mode);
  // Width divided by height; values at or below zero are ignored.
  float AspectRatio() const { return _ratio; }
  void SetAspectRatio(float ratio);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  uint64_t LayoutInputs() const override;

 private:
  void Apply();
  AspectMode _mode = AspectMode::None;
  float _ratio = 1;
};

}  // namespace Quorvane::Engine
