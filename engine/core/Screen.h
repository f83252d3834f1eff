#pragma once
// The display and system services as app code sees them: the running backend's, or plain
// stand-ins (the application's screen size, a remembered sleep setting) when there is none.
#include <string>

#include "engine/platform/Screen.h"

namespace Quorvane::Engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // Of the window: from its shape on desktop.
  static ScreenOrientation Orientation();
  // Of the device, from its sensor; Unknown where there is none.
  static ScreenOrientation DeviceOrientation();
  static void SetSleepTimeout(SleepTimeout timeout);
  static SleepTimeout GetSleepTimeout();
  // Opens a web address in the system browser; false (and a warning) when it could not.
  static bool OpenUrl(const std::string& address);
  // "0.1.0+abc1234".
  static std::string Version();
};

}  // namespace Quorvane::Engine
