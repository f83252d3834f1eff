#pragma once
// What the event system sends to components: the pointer's state and one interface per event.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane::Engine {

struct PointerEventData {
  int PointerId = -1;
  bool IsTouch = false;
  Vector2 Position;
  Vector2 Delta;  // since the last event of this pointer
  Vector2 PressPosition;
  Vector2 ScrollDelta;
  Object* PointerCurrentRaycast = nullptr;  // the topmost element under the pointer
  Object* PointerEnter = nullptr;           // the element the pointer is over
  Object* PointerPress = nullptr;           // what took the down event
  Object* RawPointerPress = nullptr;        // what was hit at the down event
  Object* PointerDrag = nullptr;            // what takes drag events
  bool Dragging = false;
  bool EligibleForClick = false;
  bool Pressed = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// The first active, enabled component implementing H on the object, or null.
template <class H>
H* FindHandler(const Object& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) return h;
  }
  return nullptr;
}

// The object, or its nearest ancestor, that handles H.
template <class H>
Object* FindHandlerObject(Object* object) {
  for (Object* o = object; o; o = o->Parent()) {
    if (FindHandler<H>(*o)) return o;
  }
  return nullptr;
}

// Sends to every handler H on `object`; false when it has none.
template <class H, class F>
bool Execute(Object* object, F&& send) {
  if (!object) return false;
  bool any = false;
  // Copy first: a handler may add or remove components.
  std::vector<H*> handlers;
  for (const auto& c : object->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
  }
  Ref<Object> alive(object);
  for (H* h : handlers) {
    if (!alive) break;
    send(*h);
    any = true;
  }
  return any;
}

// Sends to the first object up the hierarchy that handles H; returns it.
template <class H, class F>
Object* ExecuteHierarchy(Object* start, F&& send) {
  Object* target = FindHandlerObject<H>(start);
  if (target) Execute<H>(target, send);
  return target;
}

}  // namespace Quorvane::Engine
