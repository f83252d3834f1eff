/*
 * Judges orientation by shape alone; a square such as 500×500 counts as Portrait.
 */
#include "engine/platform/Screen.h"

namespace Quorvane::Engine {

ScreenOrientation OrientationFromSize(int width, int height) {
  return height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace Quorvane::Engine
