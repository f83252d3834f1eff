#pragma once
// What the app knows of the display it runs on.
#include "engine/platform/Types.h"

namespace Quorvane::Engine {

enum class ScreenOrientation {
  Unknown,  // no sensor (desktop device orientation)
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
};

// Keep the display awake while a game runs, or let the system's own time-out apply.
enum class SleepTimeout {
  NeverSleep,
  SystemSetting,
};

struct ScreenInfo {
  int Width = 0;   // pixels
  int Height = 0;
  float Dpi = 96;
  // Of the window: from its shape on desktop (taller than wide = Portrait, else LandscapeLeft).
  ScreenOrientation Orientation = ScreenOrientation::Portrait;
  // Of the device, from a sensor; Unknown where there is none.
  ScreenOrientation DeviceOrientation = ScreenOrientation::Unknown;
};

// Portrait when taller than wide, LandscapeLeft otherwise.
ScreenOrientation OrientationFromSize(int width, int height);

}  // namespace Quorvane::Engine
