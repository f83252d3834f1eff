#pragma once
// Sizes its own object to the minimum or preferred size of what it holds (a layout group's
// children, a text, a picture), per axis.
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::Engine {

class ContentSizeFitter final : public Cloneable<ContentSizeFitter, LayoutControllerComponent>,
                                public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void Fit(int axis);
  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace Quorvane::Engine
