#pragma once
// A content-size fitter for both axes at once, each bounded by a maximum (0: none), so a card
// grows with its text up to a size and no further.
#include <cstdint>

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::UI {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Which size properties of an element a component drives.
struct DrivenProperties {
  bool Width = false;
  bool Height = false;
  void Clear() { Width = Height = false; }
};

class MultiAxisContentSizeFitter final : public Engine::LayoutControllerComponent, public Engine::ILayoutSelfController {
 public:
  MultiAxisContentSizeFitter(FitMode horizontal = FitMode::Unconstrained, FitMode vertical = FitMode::Unconstrained,
                             float maxWidth = 0, float maxHeight = 0);

  FitMode horizontalFit() const { return m_HorizontalFit; }
  void SetHorizontalFit(FitMode mode);
  FitMode verticalFit() const { return m_VerticalFit; }
  void SetVerticalFit(FitMode mode);
  float maxWidth() const { return m_maxWidth; }
  void SetMaxWidth(float width);
  float maxHeight() const { return m_maxHeight; }
  void SetMaxHeight(float height);
  Engine::RectTransform& rectTransform();
  const DrivenProperties& Driven() const { return m_Tracker; }

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void OnDisable() override;

 private:
  void HandleSelfFittingAlongAxis(int axis);

  FitMode m_HorizontalFit;
  FitMode m_VerticalFit;
  float m_maxWidth;
  float m_maxHeight;
  Engine::Ref<Engine::RectTransform> m_Rect;
  DrivenProperties m_Tracker;
};

}  // namespace Quorvane::UI
