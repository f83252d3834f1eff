#pragma once
// Placement of a UI object inside its parent's rectangle: anchors, pivot, offsets, scale and
// rotation, and the conversions between its local space and screen pixels.
//
// Coordinates run with Y down. Anchors and pivot are fractions of the parent's and the object's
// own rectangle, (0, 0) the top-left corner and (1, 1) the bottom-right one. An object's local
// space has its origin at its pivot.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane::Engine {

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  Vector2 Pivot() const { return _pivot; }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  Vector2 SizeDelta() const { return _sizeDelta; }
  Vector2 LocalScale() const { return _localScale; }
  // Degrees about the screen normal, clockwise.
  float Rotation() const { return _rotation; }
  // Degrees about the vertical axis, drawn as a horizontal squash by its cosine (coin spins).
  float YRotation() const { return _yRotation; }

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetLocalScale(Vector2 v);
  void SetLocalScale(float uniform) { SetLocalScale(Vector2{uniform, uniform}); }
  void SetRotation(float degrees);
  void SetYRotation(float degrees);

  // Fills the parent: anchors at the corners, the given insets from each edge.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // Anchors and pivot at one point of the parent, a fixed size, `position` from that point.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
  // Changes SizeDelta so the rectangle gets this size under the current anchors.
  void SetSize(Vector2 size);

  // The rectangle's size in its own units.
  Vector2 Size() const;
  // The rectangle in local space (origin at the pivot).
  Rect LocalRect() const;
  // The rectangle in the parent's local space, before this object's rotation and scale.
  Rect RectInParent() const;
  // From local space to screen pixels.
  const Affine& LocalToScreen() const;
  // Screen corners: top-left, top-right, bottom-right, bottom-left of the rectangle.
  Quad ScreenCorners() const;
  // The axis-aligned screen rectangle around the corners.
  Rect ScreenRect() const;
  Vector2 ScreenCenter() const;
  Vector2 LocalToScreenPoint(Vector2 local) const;
  // False when the object is squashed flat on screen and no local point matches.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // Moves the pivot to a screen point.
  void SetScreenPosition(Vector2 screen);

  // For a canvas on a root object: the root's rectangle is (0, 0, size) in its own space and
  // `toScreen` maps it to pixels; anchors, offsets and rotation of the root are then ignored.
  void SetRootSpace(Vector2 size, const Affine& toScreen);
  void ClearRootSpace();
  bool HasRootSpace() const { return _hasRootSpace; }

  // Bumped by every change of any transform or of the screen, so cached results can be checked.
  static uint64_t Version() { return _version; }
  static void Invalidate();

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

 private:
  void Changed();
  void Recompute() const;
  // The parent's local rectangle, or the screen (or root space) for a root.
  Rect ParentRect() const;
  Affine ParentToScreen() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  Vector2 _localScale{1, 1};
  float _rotation = 0;
  float _yRotation = 0;
  bool _hasRootSpace = false;
  Vector2 _rootSize;
  Affine _rootToScreen;

  mutable uint64_t _cachedVersion = 0;
  mutable Rect _cachedLocalRect;
  mutable Rect _cachedRectInParent;
  mutable Affine _cachedToScreen;

  static inline uint64_t _version = 1;
};

}  // namespace Quorvane::Engine
