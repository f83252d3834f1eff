#pragma once
// Turns raw pointer input into UI events: raycasts in reverse draw order, then down, up,
// click, enter, exit, begin-drag, drag, end-drag, drop and scroll to handler components.
// Several touches at once each have their own state; the mouse is one more pointer.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/platform/Input.h"

namespace Quorvane::Engine {

class EventSystem final : public Component {
 public:
  // The event system of the running UI (the last one enabled), or null.
  static EventSystem* Current();

  // Pixels a pressed pointer must travel before a drag begins.
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

  // The selected (focused) object, or null.
  Object* Selected() const { return _selected.Get(); }
  void SetSelected(Object* object);

  // Handles one raw input event; the UI calls it for each pointer event of the frame.
  void HandleEvent(const InputEvent& event);
  // Handles every event of this frame (from Input::Events()).
  void ProcessFrame();
  bool IsPointerPressed() const;
  bool IsDragging() const;
  // The state of a pointer that is down or hovering, or null.
  const PointerEventData* Pointer(int pointerId) const;

  // The topmost element under a screen point that takes raycasts, or null.
  static Object* Raycast(Vector2 screen);
  // Every raycast target under the point, topmost first, including those covered by others.
  static std::vector<Object*> RaycastAll(Vector2 screen);
  // Every active UI object whose rectangle holds the point, topmost first (whether it takes
  // raycasts or not); for tests and automation.
  static std::vector<Object*> ElementsAt(Vector2 screen);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct PointerState {
    PointerEventData Data;
    Ref<Object> Enter, Press, RawPress, Drag;
  };
  void Down(PointerState& p);
  void Move(PointerState& p);
  void Up(PointerState& p, bool cancelled);
  void UpdateHover(PointerState& p, Object* hit);
  void Sync(PointerState& p);
  void ReleaseAll();

  std::map<int, PointerState> _pointers;
  Ref<Object> _selected;
  float _dragThreshold = 10;
  int _busyHeld = 0;
};

}  // namespace Quorvane::Engine
