#pragma once
// The layout pass's vocabulary: elements report minimum, preferred and flexible sizes; controllers
// set sizes and positions. LayoutElement overrides what an object reports; LayoutUtility reads the
// winning values from every source on an object (texts and pictures report their own size).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace Quorvane::Engine {

// Axis 0 is horizontal, 1 vertical.
enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

// A source of layout sizes. A negative value means "no opinion"; among the sources on one object
// the highest priority with an opinion wins, ties take the largest value.
struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  // Children have been measured along this axis; compute this element's own values.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  virtual int LayoutPriority() const { return 1; }
};

// Sets sizes and positions: horizontal first for the whole tree, then vertical, so heights may
// depend on widths (wrapped text, grids).
struct ILayoutController {
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// A controller of its own object's size (fitters); runs before the controllers of its children.
struct ILayoutSelfController : ILayoutController {};
// A controller of its children's rectangles; its parent's groups then ask it for sizes.
struct ILayoutGroup : ILayoutController {};
// Objects that layout groups leave alone.
struct ILayoutIgnorer {
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

class LayoutElement final : public Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool IgnoreLayout() const override { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore);
  float MinWidth() const override { return _minWidth; }
  float PreferredWidth() const override { return _preferredWidth; }
  float FlexibleWidth() const override { return _flexibleWidth; }
  float MinHeight() const override { return _minHeight; }
  float PreferredHeight() const override { return _preferredHeight; }
  float FlexibleHeight() const override { return _flexibleHeight; }
  int LayoutPriority() const override { return _priority; }
  void SetMinWidth(float v);
  void SetPreferredWidth(float v);
  void SetFlexibleWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int priority);
  // Min, preferred and flexible on one axis at once (-1 leaves no opinion).
  void Set(LayoutAxis axis, float min, float preferred, float flexible);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  bool _ignoreLayout = false;
  float _minWidth = -1, _preferredWidth = -1, _flexibleWidth = -1;
  float _minHeight = -1, _preferredHeight = -1, _flexibleHeight = -1;
  int _priority = 1;
};

// An object's three sizes on one axis.
struct LayoutSizes {
  float Min = 0;
  float Preferred = 0;  // never below Min
  float Flexible = 0;
};

class LayoutUtility {
 public:
  // All three in one look at the object's components.
  static LayoutSizes GetSizes(const RectTransform& rect, LayoutAxis axis);
  static float GetMinSize(const RectTransform& rect, LayoutAxis axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform& rect, LayoutAxis axis);
  static float GetFlexibleSize(const RectTransform& rect, LayoutAxis axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, LayoutAxis::Horizontal); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, LayoutAxis::Horizontal); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, LayoutAxis::Horizontal); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, LayoutAxis::Vertical); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, LayoutAxis::Vertical); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, LayoutAxis::Vertical); }
  // True when an enabled ILayoutIgnorer on the object asks to be left out.
  static bool IsIgnored(const Object& object);
  // Sets one axis of the rectangle's size under its current anchors.
  static void SetSizeOnAxis(RectTransform& rect, LayoutAxis axis, float size);
};

}  // namespace Quorvane::Engine
