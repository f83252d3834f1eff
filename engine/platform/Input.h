#pragma once
// Raw input as a backend delivers it, before the event system turns it into UI events.
#include <string>
#include <string_view>

#include "engine/platform/Types.h"

namespace Quorvane::Engine {

// The keys the app reacts to. Android's back key arrives as Escape.
enum class Key {
  Unknown,
  Escape,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  Backspace,
  Return,
  KeypadEnter,
  Left, Right, Up, Down,
  Tab,
  Space,
  Delete,
};

// "escape", "return", "backspace", "0".."9", "keypad-0".., "keypad-enter", "left", ...; "" for Unknown.
std::string_view KeyName(Key key);
// The inverse of KeyName (case-insensitive); Key::Unknown when the name is not a key.
Key KeyFromName(std::string_view name);
// 0..9 for a digit or keypad digit, -1 otherwise.
int KeyDigit(Key key);

enum class InputEventType {
  PointerDown,    // mouse button or finger went down at Position
  PointerMove,    // moved (mouse moves arrive with the button up too: Pressed tells)
  PointerUp,
  PointerCancel,  // the system took the touch away
  Wheel,          // Wheel holds the scroll amount in lines, +Y away from the user
  KeyDown,
  KeyUp,
  TextInput,      // Text holds UTF-8 typed while text input is on
  WindowResized,  // Size holds the new size in pixels
  QuitRequested,  // window closed or the system asked the app to end
  AppPaused,      // sent to the background
  AppResumed,
};

// The mouse is pointer MousePointerId; touches carry the system's finger ids (0 and up).
inline constexpr int MousePointerId = -1;

struct InputEvent {
  InputEventType Type = InputEventType::PointerMove;
  int PointerId = MousePointerId;
  bool IsTouch = false;
  bool Pressed = false;  // for PointerMove: is the pointer down
  Vec2 Position;         // pixels, Y down, for pointer events
  Vec2 Wheel;
  Key KeyCode = Key::Unknown;
  bool Repeat = false;   // key held down and repeating
  std::string Text;
  Vec2 Size;             // for WindowResized
};

}  // namespace Quorvane::Engine
