/*
 * Moves and scales a content rectangle behind a viewport in answer to drags, the wheel, pinches
 * and double taps. Bounds, pointer positions and velocity are in the viewport's local space;
 * CalculateOffset says how far the content is out of place there, and MoveContent turns a shift
 * into the content's anchored position. Update reads taps, then touches, then the pinch, an order
 * the tap test depends on. LateUpdate afterwards springs the content back or lets it glide,
 * samples the speed of a drag and reports movement.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace Quorvane::Engine {

namespace {

// Picks X for axis 0 and Y otherwise, so that both axes can share one loop.
float& At(Vector2& v, int axis) { return axis == 0 ? v.X : v.Y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.X : v.Y; }

// How far the content follows a pull beyond the edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float magnitude = std::fabs(overStretching);
  // A pull of 500 beyond a view of 1000 shows as 1000 * (1 - 1 / 1.275), about 216. The result
  // keeps the sign of the pull and stays below the view size however far the finger goes.
  return (1 - 1 / (magnitude * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // `smoothTime` divides here and so must be above zero. A smaller value makes a stiffer, quicker
  // spring.
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

// Copies references and settings but no gesture, velocity or tap state, so a clone made in the
// middle of a drag starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movement(other._movement),
      _elasticity(other._elasticity),
      _inertia(other._inertia),
      _deceleration(other._deceleration),
      _sensitivity(other._sensitivity),
      _pinchZoom(other._pinchZoom),
      _minZoom(other._minZoom),
      _maxZoom(other._maxZoom),
      _doubleTapTime(other._doubleTapTime),
      _doubleTapDistance(other._doubleTapDistance),
      _doubleTapZoom(other._doubleTapZoom) {}

// The copied pointers still refer to the source's content and viewport until they are mapped to
// their counterparts here.
void ScrollRect::RemapReferences(const CloneMap& map) {
  _content = map.Map(_content);
  _viewport = map.Map(_viewport);
}

RectTransform& ScrollRect::Viewport() const { return _viewport ? *_viewport : Transform(); }

Vector2 ScrollRect::ViewLocal(Vector2 screen) const {
  Vector2 local{0, 0};
  Viewport().ScreenPointToLocal(screen, local);
  return local;
}

Rect ScrollRect::ViewBounds() const { return Viewport().LocalRect(); }

Rect ScrollRect::ContentBounds() const {
  // Without content the bounds equal the view, which leaves no range to scroll and makes the
  // positions 0 across and 1 down.
  if (!_content) return ViewBounds();
  const Rect r = _content->LocalRect();
  const Vector2 corners[4] = {{r.X, r.Y}, {r.X + r.W, r.Y}, {r.X + r.W, r.Y + r.H}, {r.X, r.Y + r.H}};
  // The box around the four mapped corners takes in the content's scale and rotation.
  Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  for (Vector2 c : corners) {
    const Vector2 v = ViewLocal(_content->LocalToScreenPoint(c));
    min = {std::min(min.X, v.X), std::min(min.Y, v.Y)};
    max = {std::max(max.X, v.X), std::max(max.Y, v.Y)};
  }
  return RectFromMinMax(min, max);
}

// Shifts the content by `delta` in viewport units. Both the viewport's origin and the shifted
// point are mapped into the parent's space and subtracted, which cancels the translation and
// leaves scale and rotation: where one view unit spans two parent units, 10 becomes 20.
void ScrollRect::MoveContent(Vector2 delta) {
  if (!_content || (delta.X == 0 && delta.Y == 0)) return;
  const Object* parent = _content->GetObject().Parent();
  if (!parent) return;
  RectTransform& view = Viewport();
  Vector2 a, b;
  if (!parent->Transform().ScreenPointToLocal(view.LocalToScreenPoint({0, 0}), a) ||
      !parent->Transform().ScreenPointToLocal(view.LocalToScreenPoint(delta), b)) {
    return;
  }
  _content->SetAnchoredPosition(_content->AnchoredPosition() + (b - a));
}

// Returns the correction needed if the content were first moved by `delta`; nothing is moved.
// Passing zero asks about the present position. Axes that don't scroll report 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (_movement == MovementType::Unrestricted || !_content) return offset;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const Vector2 min = RectMin(content) + delta, max = RectMax(content) + delta;
  const Vector2 viewMin = RectMin(view), viewMax = RectMax(view);
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? _horizontal : _vertical)) continue;
    if (At(max, axis) - At(min, axis) <= At(viewMax, axis) - At(viewMin, axis)) {
      // Content no bigger than the view rests at its start.
      At(offset, axis) = At(viewMin, axis) - At(min, axis);
    } else if (At(min, axis) > At(viewMin, axis)) {
      At(offset, axis) = At(viewMin, axis) - At(min, axis);
    } else if (At(max, axis) < At(viewMax, axis)) {
      // With a view from 0 to 100 and content from -150 to 60, the far edge falls short by 40, so
      // the correction is 40.
      At(offset, axis) = At(viewMax, axis) - At(max, axis);
    }
  }
  return offset;
}

float ScrollRect::HorizontalNormalizedPosition() const {
  const Rect content = ContentBounds(), view = ViewBounds();
  const float range = content.W - view.W;
  if (range <= 0) return 0;
  // 0 is the left end and 1 the right: content 300 wide, starting 50 left of a view of 100, gives
  // 50 / 200 = 0.25.
  return (view.X - content.X) / range;
}

float ScrollRect::VerticalNormalizedPosition() const {
  const Rect content = ContentBounds(), view = ViewBounds();
  const float range = content.H - view.H;
  // Counted from the bottom, so 1 is the top, and content that fits counts as being at the top,
  // where it rests.
  if (range <= 0) return 1;
  return 1 - (view.Y - content.Y) / range;
}

// Jumps at once and stops any glide on this axis, which would otherwise carry the content on.
// Works even when dragging along the axis is turned off.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  const Rect content = ContentBounds(), view = ViewBounds();
  const float range = std::max(0.0f, content.W - view.W);
  MoveContent({(view.X - Clamp01(value) * range) - content.X, 0});
  _velocity.X = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  const Rect content = ContentBounds(), view = ViewBounds();
  const float range = std::max(0.0f, content.H - view.H);
  MoveContent({0, (view.Y - (1 - Clamp01(value)) * range) - content.Y});
  _velocity.Y = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetHorizontalNormalizedPosition(value.X);
  SetVerticalNormalizedPosition(value.Y);
}

void ScrollRect::SetZoomLimits(float min, float max) {
  // Keeps 0.01 <= _minZoom <= _maxZoom, the order std::clamp needs. The present zoom is left as it
  // is until the next zoom change.
  _minZoom = std::max(0.01f, std::min(min, max));
  _maxZoom = std::max(_minZoom, max);
}

float ScrollRect::Zoom() const { return _content ? _content->LocalScale().X : 1; }

void ScrollRect::SetZoom(float zoom, Vector2 screenPoint) {
  if (!_content) return;
  zoom = std::clamp(zoom, _minZoom, _maxZoom);
  Vector2 anchor;
  // The content point under `screenPoint` must be noted before the scale changes; afterwards the
  // content is shifted until that point is back in place. Content left beyond an edge is brought
  // back by LateUpdate, unless movement is unrestricted.
  const bool anchored = _content->ScreenPointToLocal(screenPoint, anchor);
  const float before = Zoom();
  _content->SetLocalScale(zoom);
  if (anchored) MoveContent(ViewLocal(screenPoint) - ViewLocal(_content->LocalToScreenPoint(anchor)));
  if (zoom != before) OnZoomChanged.Invoke(zoom);
}

void ScrollRect::SetZoom(float zoom) { SetZoom(zoom, Viewport().ScreenCenter()); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (_pinching || !_content) return;
  _dragging = true;
  _dragPointer = data.PointerId;
  _pointerStart = ViewLocal(data.Position);
  // The drag is worked out from these two starting points and not from frame to frame, so a finger
  // that overshoots an edge and returns finds the content under it where it was.
  _contentStart = RectMin(ContentBounds());
  _velocity = {0, 0};
  _samples.clear();
  _samples.emplace_back(Time::UnscaledTime(), _contentStart);
  // Released in OnEndDrag, in Pinch when a second finger takes over, or in OnDisable. Each clears
  // _dragging, so one drag is not released twice.
  if (auto* app = Application::Current()) app->AddBusy();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!_dragging || _pinching || data.PointerId != _dragPointer || !_content) return;
  Vector2 pointerDelta = ViewLocal(data.Position) - _pointerStart;
  if (!_horizontal) pointerDelta.X = 0;
  if (!_vertical) pointerDelta.Y = 0;
  const Vector2 current = RectMin(ContentBounds());
  Vector2 wanted = _contentStart + pointerDelta;
  // A locked axis asks for its present place, so its part of the move comes to zero.
  if (!_horizontal) wanted.X = current.X;
  if (!_vertical) wanted.Y = current.Y;
  const Vector2 offset = CalculateOffset(wanted - current);
  if (_movement == MovementType::Clamped) {
    wanted += offset;
  } else if (_movement == MovementType::Elastic) {
    const Vector2 view{ViewBounds().W, ViewBounds().H};
    // Past the edge the content follows the finger ever more stiffly.
    for (int axis = 0; axis < 2; ++axis) {
      // First takes the content back to the edge, then adds the softened pull: 500 past the edge
      // of a 1000 view gives 500 - 500 + 216.
      if (At(offset, axis) != 0) At(wanted, axis) += At(offset, axis) - RubberDelta(At(offset, axis), At(view, axis));
    }
  }
  MoveContent(wanted - current);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (!_dragging || data.PointerId != _dragPointer) return;
  // The velocity is left alone, so LateUpdate can let the content glide on from it.
  _dragging = false;
  if (auto* app = Application::Current()) app->RemoveBusy();
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!_content) return;
  Vector2 delta{data.ScrollDelta.X, data.ScrollDelta.Y};
  // Turning the wheel away shows what is above: the content moves down.
  if (_vertical && !_horizontal) {
    delta = {0, delta.Y};
  } else if (_horizontal && !_vertical) {
    // A list that scrolls only sideways also follows an ordinary vertical wheel.
    delta = {delta.X != 0 ? delta.X : delta.Y, 0};
  }
  delta = delta * _sensitivity;
  // Elastic content is held at the edge here just like clamped content; the wheel doesn't stretch
  // it.
  if (_movement != MovementType::Unrestricted) delta += CalculateOffset(delta);
  MoveContent(delta);
}

void ScrollRect::OnEnable() {
  _samples.clear();
  // A negative width means nothing has been reported yet, so the first check records the bounds
  // without raising OnValueChanged.
  _notifiedBounds = {0, 0, -1, -1};
}

void ScrollRect::OnDisable() {
  if (_dragging) {
    if (auto* app = Application::Current()) app->RemoveBusy();
  }
  _dragging = false;
  _pinching = false;
  _touches.clear();
  _downs.clear();
  _velocity = {0, 0};
}

void ScrollRect::ReadTouches() {
  const Rect view = Viewport().ScreenRect();
  for (const Touch& t : Input::Touches()) {
    switch (t.Phase) {
      case TouchPhase::Began:
        // A finger counts only if it came down inside the viewport; from then on it is followed
        // even when it leaves.
        if (view.Contains(t.Position)) _touches[t.FingerId] = t.Position;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (auto it = _touches.find(t.FingerId); it != _touches.end()) it->second = t.Position;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        _touches.erase(t.FingerId);
        break;
    }
  }
}

void ScrollRect::Pinch() {
  if (!_pinchZoom || !_content || _touches.size() < 2) {
    _pinching = false;
    return;
  }
  auto it = _touches.begin();
  const Vector2 a = it->second;
  const int idA = it->first;
  ++it;
  const Vector2 b = it->second;
  const int idB = it->first;
  const Vector2 centre = (a + b) * 0.5f;
  // At least 1, since this distance may become the divisor of later frames.
  const float distance = std::max(1.0f, Distance(a, b));
  // A change in either finger starts the pinch again from the present zoom; keeping the old start
  // distance would make the content jump.
  if (!_pinching || idA != _pinchA || idB != _pinchB) {
    _pinching = true;
    _pinchA = idA;
    _pinchB = idB;
    _pinchStartDistance = distance;
    _pinchStartZoom = Zoom();
    if (!_content->ScreenPointToLocal(centre, _pinchAnchor)) _pinching = false;
    // Two fingers take over from the one that was dragging.
    if (_dragging) {
      _dragging = false;
      if (auto* app = Application::Current()) app->RemoveBusy();
    }
    _velocity = {0, 0};
    return;
  }
  const float before = Zoom();
  // Measured from the start of the pinch: fingers going from 100 to 150 apart at zoom 1 give 1.5.
  // Spreading past the limit therefore has to be undone before the zoom falls again.
  const float zoom = std::clamp(_pinchStartZoom * distance / _pinchStartDistance, _minZoom, _maxZoom);
  _content->SetLocalScale(zoom);
  // The content point first under the centre follows the centre as the fingers move.
  MoveContent(ViewLocal(centre) - ViewLocal(_content->LocalToScreenPoint(_pinchAnchor)));
  if (zoom != before) OnZoomChanged.Invoke(zoom);
}

void ScrollRect::ReadTaps() {
  const Rect view = Viewport().ScreenRect();
  for (const InputEvent& e : Input::Events()) {
    if (e.Type == InputEventType::PointerDown) {
      if (view.Contains(e.Position)) _downs[e.PointerId] = e.Position;
    } else if (e.Type == InputEventType::PointerCancel) {
      _downs.erase(e.PointerId);
    } else if (e.Type == InputEventType::PointerUp) {
      auto it = _downs.find(e.PointerId);
      if (it == _downs.end()) continue;
      // Runs before ReadTouches and Pinch, so both conditions describe the previous frame: fingers
      // lifted together at the end of a pinch still count as two and make no tap.
      const bool tap = Distance(it->second, e.Position) <= _doubleTapDistance && !_pinching && _touches.size() < 2;
      _downs.erase(it);
      if (!tap) {
        // A drag between two taps breaks the pair.
        _lastTapTime = -1;
        continue;
      }
      const double now = Time::UnscaledTime();
      if (_lastTapTime >= 0 && now - _lastTapTime <= _doubleTapTime &&
          Distance(_lastTapPosition, e.Position) <= _doubleTapDistance) {
        // Forgets the pair, so a third quick tap begins a new one instead of making a second
        // double tap.
        _lastTapTime = -1;
        // Goes to the far limit from the present zoom: with limits 1 and 3 the middle is 2, so 1.5
        // goes to 3 and 2.5 goes to 1.
        if (_doubleTapZoom) SetZoom(Zoom() < (_minZoom + _maxZoom) * 0.5f ? _maxZoom : _minZoom, e.Position);
        OnDoubleTap.Invoke(e.Position);
      } else {
        // A tap too late or too far from the last one becomes the first of a new pair.
        _lastTapTime = now;
        _lastTapPosition = e.Position;
      }
    }
  }
}

void ScrollRect::Update() {
  ReadTaps();
  ReadTouches();
  Pinch();
}

void ScrollRect::LateUpdate() {
  if (!_content) return;
  // Unscaled time keeps scrolling alive when game time is slowed or stopped.
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset({0, 0});
  if (!_dragging && !_pinching && (offset.X != 0 || offset.Y != 0 || _velocity.X != 0 || _velocity.Y != 0)) {
    Vector2 move{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(_velocity, axis);
      if (_movement == MovementType::Elastic && At(offset, axis) != 0) {
        const float target = At(offset, axis);
        float moved = SmoothDamp(0, target, v, _elasticity, dt);
        // A spring only creeps up on its target, so the last half unit is taken in one step and
        // the motion ends.
        if (std::fabs(target - moved) < 0.5f) {
          moved = target;
          v = 0;
        }
        At(move, axis) = moved;
      } else if (_inertia) {
        // _deceleration is the share of speed left after one second, whatever the frame rate: at
        // 0.25, half a second leaves half.
        v *= std::pow(_deceleration, dt);
        if (std::fabs(v) < 1) v = 0;
        At(move, axis) = v * dt;
      } else {
        v = 0;
      }
    }
    if (_movement == MovementType::Clamped) {
      const Vector2 correction = CalculateOffset(move);
      move += correction;
      // A glide that meets an edge stops on that axis while the other goes on.
      if (correction.X != 0) _velocity.X = 0;
      if (correction.Y != 0) _velocity.Y = 0;
    }
    MoveContent(move);
  }
  if (_dragging && _inertia) {
    const double time = Time::UnscaledTime();
    // Speed is averaged over roughly the last tenth of a second, so one uneven frame doesn't
    // decide the throw, and a finger held still before lifting brings the speed down to zero.
    _samples.emplace_back(time, RectMin(ContentBounds()));
    while (_samples.size() > 2 && time - _samples[1].first >= 0.1) _samples.pop_front();
    const double span = time - _samples.front().first;
    _velocity = span > 0 ? (_samples.back().second - _samples.front().second) / static_cast<float>(span) : Vector2{0, 0};
  }
  NotifyIfMoved();
  // Keeps the application dirty until the content has come to rest, as the movement goes on
  // without further input.
  if (_velocity.X != 0 || _velocity.Y != 0 || offset.X != 0 || offset.Y != 0) {
    if (auto* app = Application::Current()) app->MarkDirty();
  }
}

// Compares bounds in viewport space, so resizing or zooming the content raises the event as well
// as scrolling it.
void ScrollRect::NotifyIfMoved() {
  const Rect bounds = ContentBounds();
  if (bounds == _notifiedBounds) return;
  const bool first = _notifiedBounds.W < 0;
  _notifiedBounds = bounds;
  if (!first) OnValueChanged.Invoke(NormalizedPosition());
}

}  // namespace Quorvane::Engine
