/*
 * Folds each frame's raw input events into one static state that the getters read. BeginFrame
 * clears what lasts a single frame (presses, releases, wheel, text), carries held keys, the mouse
 * position and live touches over, then applies the events in arrival order. The getters answer for
 * the latest BeginFrame, so it has to run before a frame's input is read. References they return
 * point into the shared state and change with the next BeginFrame or Reset.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <set>

namespace Quorvane::Engine {

namespace {
struct InputState {
  std::vector<InputEvent> Events;
  std::set<Key> Held, Down, Up;
  std::vector<Touch> Touches;
  Vector2 Mouse;
  bool MouseHeld = false, MouseDown = false, MouseUp = false;
  Vector2 Scroll;
  std::string Text;
};
InputState& State() {
  static InputState state;
  return state;
}
}  // namespace

void Input::Reset() { State() = InputState{}; }

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  InputState& s = State();
  s.Events = events;
  s.Down.clear();
  s.Up.clear();
  s.MouseDown = s.MouseUp = false;
  s.Scroll = {};
  s.Text.clear();
  // Fingers that ended last frame are gone; the rest stand still until they move.
  std::erase_if(s.Touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
  for (Touch& t : s.Touches) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {};
  }
  auto findTouch = [&](int id) {
    return std::find_if(s.Touches.begin(), s.Touches.end(), [&](const Touch& t) { return t.FingerId == id; });
  };
  for (const InputEvent& e : events) {
    switch (e.Type) {
      case InputEventType::KeyDown:
        // A key already held does not count as pressed again, even without the repeat flag. Down
        // and up within one frame leaves it in Down and Up but not in Held.
        if (!e.Repeat && !s.Held.count(e.KeyCode)) s.Down.insert(e.KeyCode);
        s.Held.insert(e.KeyCode);
        break;
      case InputEventType::KeyUp:
        s.Held.erase(e.KeyCode);
        s.Up.insert(e.KeyCode);
        break;
      case InputEventType::TextInput: s.Text += e.Text; break;
      case InputEventType::Wheel: s.Scroll += e.Wheel; break;
      case InputEventType::PointerDown:
      case InputEventType::PointerMove:
      case InputEventType::PointerUp:
      case InputEventType::PointerCancel: {
        if (!e.IsTouch) {
          s.Mouse = e.Position;
          if (e.Type == InputEventType::PointerDown) {
            s.MouseHeld = true;
            s.MouseDown = true;
          } else if (e.Type == InputEventType::PointerUp || e.Type == InputEventType::PointerCancel) {
            // A cancel counts as a release, so the button cannot stay held after it.
            s.MouseHeld = false;
            s.MouseUp = true;
          }
          break;
        }
        auto it = findTouch(e.PointerId);
        if (e.Type == InputEventType::PointerDown) {
          // A finger pressed again while still listed restarts its entry, which keeps one entry
          // per id.
          if (it == s.Touches.end()) {
            s.Touches.push_back({e.PointerId, e.Position, {}, TouchPhase::Began});
          } else {
            *it = {e.PointerId, e.Position, {}, TouchPhase::Began};
          }
          break;
        }
        if (it == s.Touches.end()) break;
        // Adds up over the frame: X going 10, 14, 20 gives a delta of 10.
        it->DeltaPosition += e.Position - it->Position;
        it->Position = e.Position;
        if (e.Type == InputEventType::PointerMove) {
          // A finger that lands and moves in one frame stays Began, so readers still see its
          // start.
          if (it->Phase != TouchPhase::Began) it->Phase = TouchPhase::Moved;
        } else {
          it->Phase = e.Type == InputEventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
      }
      default: break;
    }
  }
}

bool Input::GetKeyDown(Key key) { return State().Down.count(key) != 0; }
bool Input::GetKeyUp(Key key) { return State().Up.count(key) != 0; }
bool Input::GetKey(Key key) { return State().Held.count(key) != 0; }

int Input::DigitDown() {
  // With several digits pressed in one frame, the set's key order decides, not the order of
  // typing.
  for (Key k : State().Down) {
    if (const int d = KeyDigit(k); d >= 0) return d;
  }
  return -1;
}

const std::vector<Touch>& Input::Touches() { return State().Touches; }
Vector2 Input::MousePosition() { return State().Mouse; }
bool Input::GetMouseButton() { return State().MouseHeld; }
bool Input::GetMouseButtonDown() { return State().MouseDown; }
bool Input::GetMouseButtonUp() { return State().MouseUp; }
Vector2 Input::MouseScrollDelta() { return State().Scroll; }
const std::string& Input::TextTyped() { return State().Text; }
const std::vector<InputEvent>& Input::Events() { return State().Events; }

}  // namespace Quorvane::Engine
