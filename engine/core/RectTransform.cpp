/*
 * Turns anchors, pivot, offsets, scale and rotation into rectangles and a local-to-screen matrix,
 * computed only when read. Setters store their value and call Changed, which bumps one static
 * version number shared by all transforms. Readers of geometry go through Recompute, which
 * compares its own stamp with that number and, when stale, asks the parent first, so the calls
 * climb to a root or to a transform with a root space. A change anywhere makes every cache stale,
 * so children need no notification.
 */
#include "engine/core/RectTransform.h"

#include <numbers>

#include "engine/core/Application.h"

namespace Quorvane::Engine {

// Root space and caches keep their defaults. A cached version of 0 never matches the shared one,
// which starts at 1, so the copy computes its own geometry on the first read.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta),
      _localScale(other._localScale),
      _rotation(other._rotation),
      _yRotation(other._yRotation) {}

// Caches notice nothing but this number: a change to the screen or the hierarchy that skips it
// leaves old rectangles in use.
void RectTransform::Invalidate() {
  ++_version;
  if (auto* app = Application::Current()) app->MarkDirty();
}

void RectTransform::Changed() { Invalidate(); }

// Returning on an equal value keeps repeated sets from making every cache stale. The return leaves
// the whole setter, so the macro fits only at the end of a void function.
#define QV_SET(field, value) \
  if (field == (value)) return; \
  field = (value);            \
  Changed()

void RectTransform::SetAnchorMin(Vector2 v) { QV_SET(_anchorMin, v); }
void RectTransform::SetAnchorMax(Vector2 v) { QV_SET(_anchorMax, v); }
void RectTransform::SetPivot(Vector2 v) { QV_SET(_pivot, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { QV_SET(_anchoredPosition, v); }
void RectTransform::SetSizeDelta(Vector2 v) { QV_SET(_sizeDelta, v); }
void RectTransform::SetLocalScale(Vector2 v) { QV_SET(_localScale, v); }
void RectTransform::SetRotation(float degrees) { QV_SET(_rotation, degrees); }
void RectTransform::SetYRotation(float degrees) { QV_SET(_yRotation, degrees); }
#undef QV_SET

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (_anchorMin == min && _anchorMax == max) return;
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _pivot = {0.5f, 0.5f};
  // Insets 10 left and 30 right in a parent 200 wide give a size delta of -40, so a width of 160,
  // and an offset of -10. The middle lands at 90 and the edges at 10 and 170.
  _sizeDelta = {-(left + right), -(top + bottom)};
  _anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  Changed();
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
  _anchorMin = anchor;
  _anchorMax = anchor;
  // With the pivot equal to the anchor, the same corner of both rectangles meets: anchor (1, 1)
  // and position (0, 0) put the object's bottom-right corner on the parent's.
  _pivot = anchor;
  _sizeDelta = size;
  _anchoredPosition = position;
  Changed();
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  // Takes off what the anchors already span. In a parent 200 wide, anchors 0.25 and 0.75 span 100,
  // so a width of 120 needs a delta of 20. The parent's size is read now; with anchors apart, a
  // later resize changes the width again.
  SetSizeDelta({size.X - parent.W * (_anchorMax.X - _anchorMin.X), size.Y - parent.H * (_anchorMax.Y - _anchorMin.Y)});
}

void RectTransform::SetRootSpace(Vector2 size, const Affine& toScreen) {
  // An exact comparison, so a caller may pass the same values every frame without dirtying
  // anything.
  if (_hasRootSpace && _rootSize == size && _rootToScreen.A == toScreen.A && _rootToScreen.D == toScreen.D &&
      _rootToScreen.B == toScreen.B && _rootToScreen.C == toScreen.C && _rootToScreen.Tx == toScreen.Tx &&
      _rootToScreen.Ty == toScreen.Ty) {
    return;
  }
  _hasRootSpace = true;
  _rootSize = size;
  _rootToScreen = toScreen;
  Changed();
}

void RectTransform::ClearRootSpace() {
  if (!_hasRootSpace) return;
  _hasRootSpace = false;
  Changed();
}

// Root space is not looked at here, because Recompute handles it before asking. With neither a
// parent nor an application the result is an empty rectangle.
Rect RectTransform::ParentRect() const {
  Object* parent = OwnerObject() ? OwnerObject()->Parent() : nullptr;
  if (parent) return parent->Transform().LocalRect();
  const Vector2 screen = Application::Current() ? Application::Current()->ScreenSize() : Vector2{0, 0};
  return {0, 0, screen.X, screen.Y};
}

Affine RectTransform::ParentToScreen() const {
  Object* parent = OwnerObject() ? OwnerObject()->Parent() : nullptr;
  return parent ? parent->Transform().LocalToScreen() : Affine{};
}

void RectTransform::Recompute() const {
  if (_cachedVersion == _version) return;
  // Root space replaces the whole layout, so neither the parent nor the screen is read.
  if (_hasRootSpace) {
    _cachedLocalRect = {0, 0, _rootSize.X, _rootSize.Y};
    _cachedRectInParent = _cachedLocalRect;
    _cachedToScreen = _rootToScreen;
    _cachedVersion = _version;
    return;
  }
  const Rect parent = ParentRect();
  const Affine parentToScreen = ParentToScreen();
  // The parent's X and Y are not zero in general: its origin is its pivot. A parent 200 wide with
  // pivot 0.5 has X = -100, and anchor 0.5 gives 0.
  const Vector2 anchorMin{parent.X + parent.W * _anchorMin.X, parent.Y + parent.H * _anchorMin.Y};
  const Vector2 anchorMax{parent.X + parent.W * _anchorMax.X, parent.Y + parent.H * _anchorMax.Y};
  const Vector2 size = (anchorMax - anchorMin) + _sizeDelta;
  const Vector2 pivotInParent = Lerp(anchorMin, anchorMax, 0) + Scale(anchorMax - anchorMin, _pivot) + _anchoredPosition;
  _cachedLocalRect = {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
  _cachedRectInParent = {pivotInParent.X + _cachedLocalRect.X, pivotInParent.Y + _cachedLocalRect.Y, size.X, size.Y};
  // 60 degrees halves the width; past 90 the cosine is negative and the object is drawn mirrored.
  const float squash = std::cos(_yRotation * std::numbers::pi_v<float> / 180.0f);
  // Scale applies first, then rotation, then the move to the pivot's place, so both turn and scale
  // happen about the pivot.
  const Affine local = Affine::Translation(pivotInParent) * Affine::Rotation(_rotation) *
                       Affine::Scaling({_localScale.X * squash, _localScale.Y});
  _cachedToScreen = parentToScreen * local;
  // Parents recomputed on the way may not have bumped anything; the stamp is still current.
  _cachedVersion = _version;
}

Vector2 RectTransform::Size() const {
  Recompute();
  return {_cachedLocalRect.W, _cachedLocalRect.H};
}

Rect RectTransform::LocalRect() const {
  Recompute();
  return _cachedLocalRect;
}

Rect RectTransform::RectInParent() const {
  Recompute();
  return _cachedRectInParent;
}

// The reference points into the cache, so a later recompute changes what it shows; copy the matrix
// to keep it.
const Affine& RectTransform::LocalToScreen() const {
  Recompute();
  return _cachedToScreen;
}

Quad RectTransform::ScreenCorners() const {
  const Rect r = LocalRect();
  const Affine& m = LocalToScreen();
  return {{m.Apply({r.X, r.Y}), m.Apply({r.X + r.W, r.Y}), m.Apply({r.X + r.W, r.Y + r.H}), m.Apply({r.X, r.Y + r.H})}};
}

Rect RectTransform::ScreenRect() const { return BoundsOf(ScreenCorners()); }

Vector2 RectTransform::ScreenCenter() const { return LocalToScreen().Apply(RectCenter(LocalRect())); }

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const { return LocalToScreen().Apply(local); }

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  const auto inverse = LocalToScreen().Inverse();
  // `local` is left untouched on failure.
  if (!inverse) return false;
  local = inverse->Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  const Rect r = LocalRect();
  // Testing in local space makes this exact for rotated objects, unlike ScreenRect. Edges count as
  // inside, and a negative size contains nothing.
  return local.X >= r.X && local.Y >= r.Y && local.X <= r.X + r.W && local.Y <= r.Y + r.H;
}

void RectTransform::SetScreenPosition(Vector2 screen) {
  if (_hasRootSpace) return;
  const auto inverse = ParentToScreen().Inverse();
  if (!inverse) return;
  const Vector2 inParent = inverse->Apply(screen);
  const Rect parent = ParentRect();
  const Vector2 anchorMin{parent.X + parent.W * _anchorMin.X, parent.Y + parent.H * _anchorMin.Y};
  const Vector2 anchorMax{parent.X + parent.W * _anchorMax.X, parent.Y + parent.H * _anchorMax.Y};
  // Must stay the same point Recompute adds the offset to. If it is 100 and the screen point maps
  // to 130 in the parent, the anchored position becomes 30.
  const Vector2 reference = anchorMin + Scale(anchorMax - anchorMin, _pivot);
  SetAnchoredPosition(inParent - reference);
}

}  // namespace Quorvane::Engine
