/*
 * Each raw input event updates the state kept for its pointer id, finds the topmost element under
 * the point and sends handler calls from there. HandleEvent picks the case, and Down, Move and Up
 * carry a press on to a click, a drag or a cancel. The objects involved are held as Refs and
 * copied by Sync into the raw pointers that handlers read, so a change to them needs a Sync before
 * the next send. A press also holds one busy count on the running application, which Up or
 * ReleaseAll gives back.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"

namespace Quorvane::Engine {

namespace {

// Kept in order of enabling: the last is current, and when it is disabled the one enabled before
// it takes over again.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// Collects hits in draw order; callers reverse for topmost first.
void Collect(Object& o, Vector2 point, bool blocks, bool everyElement, std::vector<Object*>& out) {
  if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
  bool masked = false;
  bool hasGraphicHit = false;
  for (const auto& c : o.Components()) {
    if (!c->Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      // The flag is passed by value, so a group affects its own subtree and not its siblings.
      // Below a non-blocking group, a group that ignores its parents and blocks makes its elements
      // hittable again.
      blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
    } else if (dynamic_cast<RectMask*>(c.get())) {
      masked = true;
    }
  }
  if (masked && !o.Transform().ContainsScreenPoint(point)) return;  // nothing below shows here
  if (everyElement) {
    if (o.Transform().ContainsScreenPoint(point)) out.push_back(&o);
  } else if (blocks) {
    // The first enabled graphic that is a raycast target decides, so an object is listed at most
    // once.
    for (const auto& c : o.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->Enabled() && g->RaycastTarget()) {
        hasGraphicHit = o.Transform().ContainsScreenPoint(point);
        break;
      }
    }
    if (hasGraphicHit) out.push_back(&o);
  }
  // Children are tested even when the point misses this object's rectangle, because without a mask
  // they may reach outside it.
  for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), point, blocks, everyElement, out);
}

std::vector<Object*> HitsAt(Vector2 point, bool everyElement) {
  UiSystem::RefreshCanvases();
  std::vector<Object*> result;
  auto canvases = Canvas::All();
  // Canvases and the hits within each are both taken backwards, so what is drawn last comes first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Object*> drawOrder;
    Collect((*it)->GetObject(), point, true, everyElement, drawOrder);
    result.insert(result.end(), drawOrder.rbegin(), drawOrder.rend());
  }
  return result;
}

Object* CommonAncestor(Object* a, Object* b) {
  for (Object* x = a; x; x = x->Parent()) {
    // A null b matches nothing, so UpdateHover then walks the whole chain up to the root.
    if (x == b || (b && b->IsChildOf(x))) return x;
  }
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<EventSystem>& r) { return !r; });
  return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::OnEnable() {
  UiSystem::EnsureInstalled();
  Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
  ReleaseAll();
  std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

void EventSystem::OnDestroy() { ReleaseAll(); }

// Drops presses without sending up, exit or end-drag calls. A second run, on destroy after
// disable, finds the count at zero and gives nothing back twice.
void EventSystem::ReleaseAll() {
  _pointers.clear();
  if (auto* app = Application::Current()) {
    for (; _busyHeld > 0; --_busyHeld) app->RemoveBusy();
  }
  _busyHeld = 0;
}

Object* EventSystem::Raycast(Vector2 screen) {
  const auto hits = HitsAt(screen, false);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Object*> EventSystem::RaycastAll(Vector2 screen) { return HitsAt(screen, false); }

std::vector<Object*> EventSystem::ElementsAt(Vector2 screen) { return HitsAt(screen, true); }

void EventSystem::SetSelected(Object* object) {
  Object* old = _selected.Get();
  if (old == object) return;
  // Stored before the calls, so a handler that asks for Selected() already sees the new object.
  _selected = object;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerPressed() const {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& p) { return p.second.Data.Pressed; });
}

bool EventSystem::IsDragging() const {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& p) { return p.second.Data.Dragging; });
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second.Data;
}

void EventSystem::ProcessFrame() {
  for (const InputEvent& e : Input::Events()) HandleEvent(e);
}

// A Ref to a destroyed object reads as null, so handlers get null here instead of a stale pointer.
void EventSystem::Sync(PointerState& p) {
  p.Data.PointerEnter = p.Enter.Get();
  p.Data.PointerPress = p.Press.Get();
  p.Data.RawPointerPress = p.RawPress.Get();
  p.Data.PointerDrag = p.Drag.Get();
}

void EventSystem::HandleEvent(const InputEvent& e) {
  switch (e.Type) {
    case InputEventType::PointerDown: {
      PointerState& p = _pointers[e.PointerId];
      p.Data.PointerId = e.PointerId;
      p.Data.IsTouch = e.IsTouch;
      p.Data.Delta = e.Position - p.Data.Position;
      p.Data.Position = e.Position;
      if (p.Data.Pressed) Up(p, true);  // a lost release: finish the old press first
      Down(p);
      break;
    }
    case InputEventType::PointerMove: {
      auto it = _pointers.find(e.PointerId);
      if (it == _pointers.end()) {
        // A touch has no state before its down event, while the mouse may hover without a press.
        if (e.IsTouch) break;
        it = _pointers.emplace(e.PointerId, PointerState{}).first;
        it->second.Data.PointerId = e.PointerId;
        // Starting from the event's own position makes the first Delta zero instead of a jump.
        it->second.Data.Position = e.Position;
      }
      PointerState& p = it->second;
      p.Data.Delta = e.Position - p.Data.Position;
      p.Data.Position = e.Position;
      Move(p);
      break;
    }
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel: {
      auto it = _pointers.find(e.PointerId);
      if (it == _pointers.end()) break;
      PointerState& p = it->second;
      p.Data.Delta = e.Position - p.Data.Position;
      p.Data.Position = e.Position;
      if (p.Data.Pressed) Up(p, e.Type == InputEventType::PointerCancel);
      // Erased only after Up, which still works on this state. The mouse keeps its entry because
      // it goes on hovering.
      if (p.Data.IsTouch) _pointers.erase(e.PointerId);
      break;
    }
    case InputEventType::Wheel: {
      PointerState& p = _pointers[MousePointerId];
      p.Data.PointerId = MousePointerId;
      p.Data.ScrollDelta = e.Wheel;
      Object* hit = Raycast(p.Data.Position);
      p.Data.PointerCurrentRaycast = hit;
      Sync(p);
      ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(p.Data); });
      p.Data.ScrollDelta = {};
      break;
    }
    default: break;
  }
}

void EventSystem::UpdateHover(PointerState& p, Object* hit) {
  Object* old = p.Enter.Get();
  if (old == hit) return;
  Object* common = CommonAncestor(old, hit);
  p.Enter = hit;
  Sync(p);
  // Exits run upwards from the old element and enters upwards from the new one, both stopping
  // below the shared ancestor. Moving between two children of one panel therefore sends the panel
  // nothing.
  for (Object* o = old; o && o != common; o = o->Parent()) {
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.Data); });
  }
  for (Object* o = hit; o && o != common; o = o->Parent()) {
    Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.Data); });
  }
}

void EventSystem::Down(PointerState& p) {
  Object* hit = Raycast(p.Data.Position);
  p.Data.PointerCurrentRaycast = hit;
  UpdateHover(p, hit);
  p.Data.PressPosition = p.Data.Position;
  p.Data.Pressed = true;
  p.Data.EligibleForClick = true;
  p.Data.Dragging = false;
  if (auto* app = Application::Current()) {
    app->AddBusy();
    ++_busyHeld;
  }
  p.RawPress = hit;
  p.Drag = FindHandlerObject<IDragHandler>(hit);
  Sync(p);
  Object* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p.Data); });
  // An element that handles clicks but not downs becomes the press target here; otherwise Up would
  // have nothing to match for the click.
  if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
  p.Press = press;
  Sync(p);
  // Pressing where nothing handles selection passes null and so clears the selection.
  SetSelected(FindHandlerObject<ISelectHandler>(hit));
}

void EventSystem::Move(PointerState& p) {
  Object* hit = Raycast(p.Data.Position);
  p.Data.PointerCurrentRaycast = hit;
  UpdateHover(p, hit);
  if (!p.Data.Pressed) return;
  Object* drag = p.Drag.Get();
  // With no drag handler the press stays eligible for a click however far the pointer wanders,
  // provided it is released over the same handler.
  if (!drag) return;
  // With the default threshold of 10, a press at (100, 100) moved to (106, 108) has travelled
  // exactly 10 and starts the drag. It can no longer end as a click.
  if (!p.Data.Dragging && Distance(p.Data.Position, p.Data.PressPosition) >= _dragThreshold) {
    p.Data.Dragging = true;
    p.Data.EligibleForClick = false;
    Sync(p);
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.Data); });
    // A control that only takes presses (a button in a scroll list) lets go once the drag starts.
    Object* press = p.Press.Get();
    if (press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.Data); });
      p.Press = nullptr;
      p.RawPress = nullptr;
    }
  }
  // The drag target is checked again because the begin-drag handler may have destroyed it.
  if (p.Data.Dragging && p.Drag) {
    Sync(p);
    Execute<IDragHandler>(p.Drag.Get(), [&](IDragHandler& h) { h.OnDrag(p.Data); });
  }
}

void EventSystem::Up(PointerState& p, bool cancelled) {
  // A cancel has no hit, so it gives no click or drop, but up and end-drag are still sent so
  // controls can leave their pressed or dragging state.
  Object* hit = cancelled ? nullptr : Raycast(p.Data.Position);
  p.Data.PointerCurrentRaycast = hit;
  Sync(p);
  Object* press = p.Press.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.Data); });
  Object* clickHandler = FindHandlerObject<IPointerClickHandler>(hit);
  // Pressing a button's label and releasing over its icon both lead up to the button, so it is
  // clicked; releasing over another click handler is not a click.
  if (!cancelled && press && press == clickHandler && p.Data.EligibleForClick) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.Data); });
  }
  if (p.Data.Dragging && p.Drag) {
    if (!cancelled) ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(p.Data); });
    // The drop handler may have destroyed the dragged object, so the pointers are refreshed before
    // the end-drag call.
    Sync(p);
    Execute<IEndDragHandler>(p.Drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.Data); });
  }
  p.Press = nullptr;
  p.RawPress = nullptr;
  p.Drag = nullptr;
  p.Data.Pressed = false;
  p.Data.Dragging = false;
  p.Data.EligibleForClick = false;
  // A lifted finger hovers over nothing, so its element and the ancestors get their exit calls
  // now.
  if (p.Data.IsTouch) UpdateHover(p, nullptr);
  Sync(p);
  if (_busyHeld > 0) {
    --_busyHeld;
    if (auto* app = Application::Current()) app->RemoveBusy();
  }
}

}  // namespace Quorvane::Engine
