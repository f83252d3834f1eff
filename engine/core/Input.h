#pragma once
// This frame's input for code that reads it directly: keys pressed and released, touches with
// their phases, the mouse.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace Quorvane::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  Vector2 Position;
  Vector2 DeltaPosition;
  TouchPhase Phase = TouchPhase::Began;
};

class Input {
 public:
  // True in the frame the key went down (repeats excluded) or up.
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetKey(Key key);
  // Escape or the platform back key (both arrive as Key::Escape).
  static bool EscapePressed() { return GetKeyDown(Key::Escape); }
  // The digit 0..9 typed this frame on the main row or the keypad, or -1.
  static int DigitDown();

  // Fingers on the screen this frame; an ended or cancelled one is listed in that frame only.
  static const std::vector<Touch>& Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }
  static Vector2 MousePosition();
  static bool GetMouseButton();
  static bool GetMouseButtonDown();
  static bool GetMouseButtonUp();
  static Vector2 MouseScrollDelta();
  // UTF-8 typed this frame while text input is on.
  static const std::string& TextTyped();

  // The raw events of this frame in arrival order (the event system works from these).
  static const std::vector<InputEvent>& Events();

  // Called once per frame by the application with the events that arrived.
  static void BeginFrame(const std::vector<InputEvent>& events);
  static void Reset();
};

}  // namespace Quorvane::Engine
