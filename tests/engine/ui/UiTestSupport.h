/*
 * Gives UI tests a ready scene, a way to feed it input and a record of which handlers ran.
 * UiFixture creates the application and then the canvas and event system in it; a test adds boxes,
 * injects input with Pointer() or Key() and calls Frame() to have it processed. A Probe on an
 * object writes the events it receives to a journal owned by the test, so the order across several
 * objects can be compared as one list.
 */
#pragma once
// A canvas, an event system and pointer helpers for UI tests, on the application's own clock.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Quorvane::Engine::Testing {

// Writes every event it gets as "<name>:<event>" to a shared journal.
struct Probe : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IPointerEnterHandler,
               IPointerExitHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler,
               IDropHandler,
               IScrollHandler {
  // Keeps a reference to the journal, not a copy, so the vector must be alive whenever an event
  // reaches the probe.
  explicit Probe(std::vector<std::string>& journal, bool drags = true) : Journal(journal), Drags(drags) {}
  std::vector<std::string>& Journal;
  bool Drags;
  void Note(const char* what) { Journal.push_back(Name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  void OnScroll(PointerEventData&) override { Note("scroll"); }
};

// Has no tie to the test framework, so a test class inherits it next to ::testing::Test.
class UiFixture {
 public:
  UiFixture() {
    // This matches the canvas reference size, so one canvas unit is one pixel and box coordinates
    // double as pointer positions.
    app.SetScreenSize({1080, 1920});
    canvasObject = Object::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    events = Object::Create("EventSystem")->AddComponent<EventSystem>();
  }

  // A raycast-target image at a canvas rectangle (top-left x, y).
  Object* Box(const std::string& name, Rect r, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent ? parent : canvasObject);
    // With anchors and pivot at the top-left corner, the size delta is the size itself and the
    // anchored position is the offset from the parent's top-left. {100, 200, 300, 400} covers x
    // 100 to 400 and y 200 to 600.
    o->Transform().SetAnchors({0, 0}, {0, 0});
    o->Transform().SetPivot({0, 0});
    o->Transform().SetSizeDelta({r.W, r.H});
    o->Transform().SetAnchoredPosition({r.X, r.Y});
    o->AddComponent<Image>();
    return o;
  }

  // An id other than MousePointerId counts as a touch. A move reports Pressed if a PointerDown
  // came before it without a PointerUp. One flag serves all ids, so a release by one pointer also
  // ends the pressed state for moves of another.
  void Pointer(InputEventType type, Vector2 at, int id = MousePointerId) {
    InputEvent e;
    e.Type = type;
    e.PointerId = id;
    e.IsTouch = id != MousePointerId;
    e.Pressed = type == InputEventType::PointerDown || (type == InputEventType::PointerMove && pressed);
    e.Position = at;
    if (type == InputEventType::PointerDown) pressed = true;
    if (type == InputEventType::PointerUp) pressed = false;
    app.InjectEvent(e);
  }
  // The parameter type is written Engine::Key because this method hides the plain name.
  void Key(Engine::Key key, bool down) {
    InputEvent e;
    e.Type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.KeyCode = key;
    app.InjectEvent(e);
  }
  void Frame() { app.RunFrame(); }

  // The first member, so it is ready when the constructor creates objects. The pointers below
  // refer to things in its scene and own nothing.
  Application app;
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  bool pressed = false;
};

}  // namespace Quorvane::Engine::Testing
