/*
 * Arranges child rectangles in rows, columns or grids, one axis at a time. The horizontal input
 * step collects the children and measures widths, SetLayoutHorizontal applies them, and the
 * vertical input and layout steps follow. That order matters: the later steps reuse the collected
 * list, and heights can depend on widths already applied. Rows and columns share one algorithm
 * that treats an axis as either along or across the line of children, whereas the grid gives each
 * child the same cell size. Both place children through StartOffset and SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Quorvane::Engine {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.X : v.Y; }
}  // namespace

void LayoutGroup::SetPadding(Padding padding) { Set(_padding, padding); }
void LayoutGroup::SetChildAlignment(ChildAlignment alignment) { Set(_alignment, alignment); }

// Keeps plain pointers in child order, so the list is good only until the children change.
// Inactive children, those about to be destroyed and those that ask to be ignored take up no
// space.
void LayoutGroup::CollectChildren() {
  _children.clear();
  for (const auto& child : GetObject().Children()) {
    if (!child->ActiveSelf() || child->IsPendingDestroy() || LayoutUtility::IsIgnored(*child)) continue;
    _children.push_back(&child->Transform());
  }
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
  _min[axis] = min;
  _preferred[axis] = preferred;
  _flexible[axis] = flexible;
}

// Reads the alignment as a 3 by 3 table stored row by row and returns 0, 0.5 or 1. Index 5 gives 5
// % 3 = 2, so 1 (right), and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int index = static_cast<int>(_alignment);
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

// requiredSpace must exclude padding, which is added here. With size 300, padding 10 on each side
// and 200 required, the surplus is 80 and centring starts at 10 + 40 = 50. Content that is too
// large makes the surplus negative, so centred content can start before the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  const float available = Axis(Transform().Size(), axis);
  const float surplus = available - (requiredSpace + PaddingTotal(axis));
  return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
  SetChildAlongAxis(child, axis, pos, Axis(child.Size(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  // Anchored at the group's top-left corner, so the position is the pivot's distance from it.
  Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  // Both axes are read and written back, so the axis not being laid out keeps its values.
  Vector2 position = child.AnchoredPosition(), delta = child.SizeDelta();
  const float pivot = Axis(child.Pivot(), axis);
  if (axis == 0) {
    anchorMin.X = anchorMax.X = 0;
    // Moves from the near edge to the pivot: pos 50, size 100 and pivot 0.5 give 100. With equal
    // anchors the size delta is the size itself.
    position.X = pos + size * pivot;
    delta.X = size;
  } else {
    anchorMin.Y = anchorMax.Y = 0;
    position.Y = pos + size * pivot;
    delta.Y = size;
  }
  child.SetAnchors(anchorMin, anchorMax);
  child.SetSizeDelta(delta);
  child.SetAnchoredPosition(position);
}

// ---- rows and columns ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control,
                                                         bool expand) const {
  LayoutSizes sizes;
  if (control) {
    sizes = LayoutUtility::GetSizes(child, static_cast<LayoutAxis>(axis));
  } else {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so the group never plans to shrink it.
    sizes.Min = Axis(child.Size(), axis);
    sizes.Preferred = sizes.Min;
    sizes.Flexible = 0;
  }
  // Expanding gives each child a share of at least 1 in the spare space, even if it reports no
  // flexible size.
  if (expand) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
  return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float padding = PaddingTotal(axis);
  const bool control = axis == 0 ? _controlWidth : _controlHeight;
  const bool expand = axis == 0 ? _expandWidth : _expandHeight;
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True for widths in a column and heights in a row. There the largest child decides the total;
  // along the line the children add up.
  const bool acrossAxis = _vertical != (axis == 1);
  const auto& children = Children();
  auto& measured = _measured[axis];
  measured.clear();
  for (RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, control, expand);
    measured.push_back(s);
    const float min = s.Min, preferred = s.Preferred, flexible = s.Flexible;
    if (acrossAxis) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + _spacing;
      totalPreferred += preferred + _spacing;
      totalFlexible += flexible;
    }
  }
  if (!acrossAxis && !children.empty()) {
    // The loop added a gap after each child, one too many. Preferred sizes 50 and 70 with spacing
    // 10 and padding 20 give 20 + 60 + 80 - 10 = 150.
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInput(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = Axis(Transform().Size(), axis);
  const bool control = axis == 0 ? _controlWidth : _controlHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool acrossAxis = _vertical != (axis == 1);
  const float inner = size - PaddingTotal(axis);
  const auto& children = Children();
  const size_t count = children.size();
  // Measures again when the stored sizes do not match the number of children, since the loops
  // below index both lists alike.
  if (_measured[axis].size() != count) CalcAlongAxis(axis);
  const auto& measured = _measured[axis];
  // Reversal changes only the order of reading: with three children, step 0 takes index 2.
  // Children and their measured sizes must go through the same mapping.
  auto index = [&](size_t i) { return _reverse ? count - 1 - i : i; };
  auto at = [&](size_t i) -> RectTransform& { return *children[index(i)]; };

  if (acrossAxis) {
    for (size_t i = 0; i < count; ++i) {
      RectTransform& child = at(i);
      const float min = measured[index(i)].Min, preferred = measured[index(i)].Preferred;
      const float flexible = measured[index(i)].Flexible;
      // With inner 200, minimum 50 and preferred 120, a child without flexible size gets 120 and a
      // flexible one gets 200. The inner max calls keep the upper bound from falling below the
      // lower, which std::clamp requires.
      const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned inside the space it was allotted.
        const float offsetInCell = (required - Axis(child.Size(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = PaddingStart(axis);
  const float totalMin = axis == 0 ? MinWidth() : MinHeight();
  const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
  const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
  float flexibleMultiplier = 0;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // The total already contains the padding, so it is taken off here because StartOffset adds
      // it again.
      pos = StartOffset(axis, totalPreferred - PaddingTotal(axis));
    } else if (totalFlexible > 0) {
      // Spare space per unit of flexible size: a surplus of 90 over flexible sizes 1 and 2 gives
      // 30 per unit, so the children grow by 30 and 60.
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  // Between the minimum and the preferred total, every child gets the same share of the way.
  const float minToPreferred =
      totalMin != totalPreferred ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
  for (size_t i = 0; i < count; ++i) {
    RectTransform& child = at(i);
    const float min = measured[index(i)].Min, preferred = measured[index(i)].Preferred;
    const float flexible = measured[index(i)].Flexible;
    const float childSize = Lerp(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - Axis(child.Size(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the allotted size, not the child's own, so an uncontrolled child still occupies
    // its full share.
    pos += childSize + _spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Collected in this step alone; the vertical input and both layout steps work on the same list.
  CollectChildren();
  CalcAlongAxis(0);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  CalcAlongAxis(0);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

// ---- grid ----

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
  // Held at 1 or more because the column and row calculations divide by it.
  count = std::max(1, count);
  if (_constraint == constraint && _constraintCount == count) return;
  _constraint = constraint;
  _constraintCount = count;
  SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  const int n = static_cast<int>(Children().size());
  int minColumns = 0, preferredColumns = 0;
  if (_constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = _constraintCount;
  } else if (_constraint == Constraint::FixedRowCount) {
    // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    minColumns = preferredColumns = (n + _constraintCount - 1) / _constraintCount;
  } else {
    minColumns = 1;
    // Without a constraint the preferred shape is close to square: 10 children ask for 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  auto width = [&](int columns) {
    // Three columns of 100 with spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    return PaddingTotal(0) + (_cellSize.X + _spacing.X) * static_cast<float>(columns) - (columns > 0 ? _spacing.X : 0);
  };
  SetLayoutInput(0, width(minColumns), width(preferredColumns), -1);
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  const int n = static_cast<int>(Children().size());
  if (_constraint == Constraint::FixedColumnCount) {
    columns = _constraintCount;
    rows = (n + columns - 1) / columns;
  } else if (_constraint == Constraint::FixedRowCount) {
    rows = _constraintCount;
    columns = (n + rows - 1) / rows;
  } else {
    const float width = Transform().Size().X - PaddingTotal(0);
    const float height = Transform().Size().Y - PaddingTotal(1);
    if (_startAxis == Axis::Horizontal) {
      // The added spacing makes up for the last cell having no gap after it: a width of 320 with
      // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps a rounding error
      // from losing an exact fit, and a width too small for one cell still gets one column.
      columns = std::max(1, static_cast<int>(std::floor((width + _spacing.X + 0.001f) / (_cellSize.X + _spacing.X))));
      rows = (n + columns - 1) / columns;
    } else {
      rows = std::max(1, static_cast<int>(std::floor((height + _spacing.Y + 0.001f) / (_cellSize.Y + _spacing.Y))));
      columns = (n + rows - 1) / rows;
    }
  }
  columns = std::max(columns, n > 0 ? 1 : 0);
  rows = std::max(rows, n > 0 ? 1 : 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int columns = 0, rows = 0;
  // Without a constraint this reads the group's current size, so with a horizontal start axis the
  // final width must already be set.
  CellCounts(columns, rows);
  const float height =
      PaddingTotal(1) + (_cellSize.Y + _spacing.Y) * static_cast<float>(rows) - (rows > 0 ? _spacing.Y : 0);
  SetLayoutInput(1, height, height, -1);
}

void GridLayoutGroup::Place(int axis) {
  int columns = 0, rows = 0;
  // Counted anew for each axis, because the group's size may have changed between the two layout
  // steps.
  CellCounts(columns, rows);
  _columns = columns;
  _rows = rows;
  const auto& children = Children();
  const int n = static_cast<int>(children.size());
  // Fewer cells than a full row or column: the block is only as big as what is there.
  const int usedColumns = _startAxis == Axis::Horizontal ? std::min(columns, n) : columns;
  const int usedRows = _startAxis == Axis::Vertical ? std::min(rows, n) : rows;
  // Two children in a grid four columns wide make a block of 210 with cells of 100 and spacing 10,
  // so alignment centres those two and not an empty row of four.
  const float blockW = usedColumns * _cellSize.X + std::max(0, usedColumns - 1) * _spacing.X;
  const float blockH = usedRows * _cellSize.Y + std::max(0, usedRows - 1) * _spacing.Y;
  const float start = axis == 0 ? StartOffset(0, blockW) : StartOffset(1, blockH);
  for (int i = 0; i < n; ++i) {
    int column, row;
    if (_startAxis == Axis::Horizontal) {
      // With 3 columns, child 7 lands in column 1, row 2. Starting vertically with 3 rows, it
      // lands in row 1, column 2.
      column = i % columns;
      row = i / columns;
    } else {
      row = i % rows;
      column = i / rows;
    }
    if (axis == 0) {
      SetChildAlongAxis(*children[i], 0, start + (_cellSize.X + _spacing.X) * static_cast<float>(column), _cellSize.X);
    } else {
      SetChildAlongAxis(*children[i], 1, start + (_cellSize.Y + _spacing.Y) * static_cast<float>(row), _cellSize.Y);
    }
  }
}

void GridLayoutGroup::SetLayoutHorizontal() { Place(0); }
void GridLayoutGroup::SetLayoutVertical() { Place(1); }

}  // namespace Quorvane::Engine
