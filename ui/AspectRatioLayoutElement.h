#pragma once
// A layout element that keeps a width-to-height ratio inside its parent: fitted horizontally it
// asks for the height that goes with the parent's width, vertically for the width that goes with
// the parent's height.
#include "engine/ui/LayoutElement.h"

namespace Quorvane::UI {

enum class FitTo { Horizontal = 0, Vertical = 1 };

class AspectRatioLayoutElement final : public Engine::Component, public Engine::ILayoutElement {
 public:
  explicit AspectRatioLayoutElement(float aspectRatio = 1, FitTo fitTo = FitTo::Horizontal);

  float AspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float ratio);
  FitTo GetFitTo() const { return _fitTo; }
  void SetFitTo(FitTo fitTo);

  float MinWidth() const override;
  float PreferredWidth() const override { return MinWidth(); }
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override;
  float PreferredHeight() const override { return MinHeight(); }
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return 1; }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

  // Marks the own element for a layout rebuild while active.
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  Engine::Vector2 ParentSize() const;

  float _aspectRatio;
  FitTo _fitTo;
};

}  // namespace Quorvane::UI
