#pragma once
// A scroll view: content larger than its viewport moves under a drag or the wheel, keeps going
// with inertia after a flick, and either springs back at the edges (elastic), stops at them
// (clamped) or goes anywhere (unrestricted). Two fingers pinch-zoom the content about the point
// between them; a double tap raises an event with the tap's screen position.
//
// The content must be a child of the viewport (the scroll view's own object by default); put a
// RectMask on the viewport to clip it. Positions and velocities are in viewport units.
#include <deque>
#include <map>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"

namespace Quorvane::Engine {

class ScrollRect final : public Cloneable<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  // The viewport, or the scroll view's own rectangle when none is set.
  RectTransform& Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }

  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  MovementType Movement() const { return _movement; }
  void SetMovement(MovementType type) { _movement = type; }
  // Seconds the elastic spring takes to pull the content back (roughly).
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds > 0.001f ? seconds : 0.001f; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  // The share of the velocity left after one second of coasting.
  float DecelerationRate() const { return _deceleration; }
  void SetDecelerationRate(float rate) { _deceleration = Clamp01(rate); }
  // Viewport units per wheel line.
  float ScrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float units) { _sensitivity = units; }

  Vector2 Velocity() const { return _velocity; }
  void SetVelocity(Vector2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = {0, 0}; }
  bool IsDragging() const { return _dragging; }

  // 0 at the left and 1 at the right; 0 when the content is no wider than the view.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  // 1 at the top and 0 at the bottom; 1 when the content is no taller than the view.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 value);
  // Raised once per frame in which the content moved, with the normalized position.
  Event<Vector2> OnValueChanged;

  // The content's rectangle and the view's in viewport space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // Moves the content by a distance in viewport units (no limits applied).
  void MoveContent(Vector2 delta);

  // Pinch zoom scales the content uniformly between the limits.
  bool PinchZoom() const { return _pinchZoom; }
  void SetPinchZoom(bool on) { _pinchZoom = on; }
  float MinZoom() const { return _minZoom; }
  float MaxZoom() const { return _maxZoom; }
  void SetZoomLimits(float min, float max);
  float Zoom() const;
  // Zooms keeping the content point under `screenPoint` where it is.
  void SetZoom(float zoom, Vector2 screenPoint);
  // Zooms about the viewport's centre.
  void SetZoom(float zoom);
  bool IsPinching() const { return _pinching; }
  Event<float> OnZoomChanged;

  // Two taps within the time and distance limits.
  Event<Vector2> OnDoubleTap;
  float DoubleTapTime() const { return _doubleTapTime; }
  void SetDoubleTapTime(float seconds) { _doubleTapTime = seconds; }
  // Screen pixels the second tap may land from the first (and a tap may move).
  float DoubleTapDistance() const { return _doubleTapDistance; }
  void SetDoubleTapDistance(float pixels) { _doubleTapDistance = pixels; }
  // A double tap also toggles between the smallest and the largest zoom, about the tap.
  bool DoubleTapZoom() const { return _doubleTapZoom; }
  void SetDoubleTapZoom(bool on) { _doubleTapZoom = on; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void RemapReferences(const CloneMap& map) override;

  // How far the content must move so it lies within the limits after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Vector2 ViewLocal(Vector2 screen) const;
  void ReadTouches();
  void ReadTaps();
  void Pinch();
  void NotifyIfMoved();

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movement = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _deceleration = 0.135f;
  float _sensitivity = 60;

  Vector2 _velocity;
  bool _dragging = false;
  int _dragPointer = 0;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  // Recent content positions while dragging; the release velocity is taken over the last tenth
  // of a second, so a short flick is as fast as it looked.
  std::deque<std::pair<double, Vector2>> _samples;
  Rect _notifiedBounds{0, 0, -1, -1};

  bool _pinchZoom = false;
  float _minZoom = 1;
  float _maxZoom = 3;
  bool _pinching = false;
  int _pinchA = -1, _pinchB = -1;
  float _pinchStartDistance = 1;
  float _pinchStartZoom = 1;
  Vector2 _pinchAnchor;  // the content point under the pinch centre, in content space
  std::map<int, Vector2> _touches;  // fingers that went down inside the viewport

  float _doubleTapTime = 0.3f;
  float _doubleTapDistance = 60;
  bool _doubleTapZoom = false;
  std::map<int, Vector2> _downs;  // pointer id -> where it went down inside the viewport
  double _lastTapTime = -1;
  Vector2 _lastTapPosition;
};

}  // namespace Quorvane::Engine
