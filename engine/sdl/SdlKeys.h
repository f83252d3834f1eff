#pragma once
// SDL key codes to the engine's keys; shared by the window and by tests.
#include <SDL.h>

#include "engine/platform/Input.h"

namespace Quorvane::Engine {

Key KeyFromSdl(SDL_Keycode code);

}  // namespace Quorvane::Engine
