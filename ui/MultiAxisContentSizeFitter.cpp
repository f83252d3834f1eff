/*
 * Sizes its own element to the minimum or preferred size of its content, separately for width and
 * height, with an optional upper limit on each. The setters mark the layout dirty only on a real
 * change; the two layout calls then do the sizing and record in m_Tracker which axes are driven.
 */
#include "ui/MultiAxisContentSizeFitter.h"

#include <algorithm>
#include <limits>

namespace Quorvane::UI {

using namespace Engine;

MultiAxisContentSizeFitter::MultiAxisContentSizeFitter(FitMode horizontal, FitMode vertical, float maxWidth,
                                                       float maxHeight)
    : m_HorizontalFit(horizontal), m_VerticalFit(vertical), m_maxWidth(maxWidth), m_maxHeight(maxHeight) {}

RectTransform& MultiAxisContentSizeFitter::rectTransform() {
  if (!m_Rect) m_Rect = &Transform();
  return *m_Rect;
}

void MultiAxisContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (mode == m_HorizontalFit) return;
  m_HorizontalFit = mode;
  SetDirty();
}

void MultiAxisContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == m_VerticalFit) return;
  m_VerticalFit = mode;
  SetDirty();
}

void MultiAxisContentSizeFitter::SetMaxWidth(float width) {
  if (width == m_maxWidth) return;
  m_maxWidth = width;
  SetDirty();
}

void MultiAxisContentSizeFitter::SetMaxHeight(float height) {
  if (height == m_maxHeight) return;
  m_maxHeight = height;
  SetDirty();
}

void MultiAxisContentSizeFitter::OnDisable() {
  m_Tracker.Clear();
  LayoutControllerComponent::OnDisable();
}

void MultiAxisContentSizeFitter::SetLayoutHorizontal() {
  // Clears the flags of both axes, so the horizontal call has to come before the vertical one, or
  // the height flag would be lost.
  m_Tracker.Clear();
  HandleSelfFittingAlongAxis(0);
}

void MultiAxisContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

void MultiAxisContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
  // An unconstrained axis keeps its size and stays unflagged.
  if (mode == FitMode::Unconstrained) return;
  (axis == 0 ? m_Tracker.Width : m_Tracker.Height) = true;
  RectTransform& rect = rectTransform();
  const LayoutAxis layoutAxis = axis == 0 ? LayoutAxis::Horizontal : LayoutAxis::Vertical;
  const float wanted = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, layoutAxis)
                                                : LayoutUtility::GetPreferredSize(rect, layoutAxis);
  const float max = axis == 0 ? m_maxWidth : m_maxHeight;
  // A maximum of 0 means no limit: a wanted width of 750 stays 750, while a maximum of 600 cuts it
  // to 600.
  const float bound = max == 0 ? std::numeric_limits<float>::max() : max;
  LayoutUtility::SetSizeOnAxis(rect, layoutAxis, std::min(wanted, bound));
}

}  // namespace Quorvane::UI
