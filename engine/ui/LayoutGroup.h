#pragma once
// Layout groups place their active children: in a row, in a column, or in a grid of fixed cells,
// with padding, spacing and an alignment for leftover room; rows and columns can also set the
// children's sizes from their layout sizes and share spare room out by flexible size.
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvane::Engine {

struct Padding {
  float Left = 0;
  float Right = 0;
  float Top = 0;
  float Bottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
};

enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public LayoutControllerComponent, public ILayoutElement, public ILayoutGroup {
 public:
  const Padding& GetPadding() const { return _padding; }
  void SetPadding(Padding padding);
  ChildAlignment GetChildAlignment() const { return _alignment; }
  void SetChildAlignment(ChildAlignment alignment);

  float MinWidth() const override { return _min[0]; }
  float PreferredWidth() const override { return _preferred[0]; }
  float FlexibleWidth() const override { return _flexible[0]; }
  float MinHeight() const override { return _min[1]; }
  float PreferredHeight() const override { return _preferred[1]; }
  float FlexibleHeight() const override { return _flexible[1]; }
  int LayoutPriority() const override { return 0; }

  // The active children that take part (not ignoring layout), in sibling order.
  const std::vector<RectTransform*>& Children() const { return _children; }

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other)
      : LayoutControllerComponent(other), _padding(other._padding), _alignment(other._alignment) {}

  void CollectChildren();
  void SetLayoutInput(int axis, float min, float preferred, float flexible);
  // Where content of `requiredSpace` (padding excluded) starts on an axis, after alignment.
  float StartOffset(int axis, float requiredSpace) const;
  float AlignmentOnAxis(int axis) const;
  float PaddingStart(int axis) const { return axis == 0 ? _padding.Left : _padding.Top; }
  float PaddingTotal(int axis) const { return axis == 0 ? _padding.Left + _padding.Right : _padding.Top + _padding.Bottom; }
  // Places a child's edge at `pos` from the group's top-left corner along an axis; with a size
  // it is sized too.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;

  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

 private:
  Padding _padding;
  ChildAlignment _alignment = ChildAlignment::UpperLeft;
  std::vector<RectTransform*> _children;
  float _min[2] = {0, 0};
  float _preferred[2] = {0, 0};
  float _flexible[2] = {-1, -1};
};

// Rows and columns.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Set(_spacing, spacing); }
  // The group sets its children's sizes on that axis (otherwise it only moves them).
  bool ChildControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool v) { Set(_controlWidth, v); }
  bool ChildControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool v) { Set(_controlHeight, v); }
  // Children count as flexible (at least 1) on that axis and so share spare room.
  bool ChildForceExpandWidth() const { return _expandWidth; }
  void SetChildForceExpandWidth(bool v) { Set(_expandWidth, v); }
  bool ChildForceExpandHeight() const { return _expandHeight; }
  void SetChildForceExpandHeight(bool v) { Set(_expandHeight, v); }
  // Lays the children out last to first.
  bool ReverseArrangement() const { return _reverse; }
  void SetReverseArrangement(bool v) { Set(_reverse, v); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other)
      : LayoutGroup(other),
        _vertical(other._vertical),
        _spacing(other._spacing),
        _controlWidth(other._controlWidth),
        _controlHeight(other._controlHeight),
        _expandWidth(other._expandWidth),
        _expandHeight(other._expandHeight),
        _reverse(other._reverse) {}
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  LayoutSizes ChildSizes(RectTransform& child, int axis, bool control, bool expand) const;
  // The children's sizes measured by CalcAlongAxis, reused when they are placed.
  std::vector<LayoutSizes> _measured[2];
  bool _vertical;
  float _spacing = 0;
  bool _controlWidth = true;
  bool _controlHeight = true;
  bool _expandWidth = true;
  bool _expandHeight = true;
  bool _reverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };  // which way cells are filled first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup&) = default;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }

  Vector2 CellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { Set(_cellSize, size); }
  Vector2 Spacing() const { return _spacing; }
  void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
  Axis StartAxis() const { return _startAxis; }
  void SetStartAxis(Axis axis) { Set(_startAxis, axis); }
  Constraint GetConstraint() const { return _constraint; }
  void SetConstraint(Constraint constraint, int count = 2);
  int ConstraintCount() const { return _constraintCount; }
  // Columns and rows the last layout used.
  int Columns() const { return _columns; }
  int Rows() const { return _rows; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void Place(int axis);
  void CellCounts(int& columns, int& rows) const;
  Vector2 _cellSize{100, 100};
  Vector2 _spacing{0, 0};
  Axis _startAxis = Axis::Horizontal;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
  int _columns = 0;
  int _rows = 0;
};

}  // namespace Quorvane::Engine
