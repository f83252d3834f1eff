/*
 * Maps SDL key codes to the engine's keys, folding several codes into one where the app makes no
 * distinction; codes without a match become Unknown.
 */
#include "engine/sdl/SdlKeys.h"

namespace Quorvane::Engine {

Key KeyFromSdl(SDL_Keycode code) {
  // SDL's digit codes are consecutive, as are the enum's, so an offset is enough: SDLK_7 is 7 past
  // SDLK_0 and gives Digit7.
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back key
      return Key::Escape;
    // Keypad digits are listed singly because SDL numbers keypad 0 after keypad 9, so the offset
    // used above would not work.
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_1: return Key::Keypad1;
    case SDLK_KP_2: return Key::Keypad2;
    case SDLK_KP_3: return Key::Keypad3;
    case SDLK_KP_4: return Key::Keypad4;
    case SDLK_KP_5: return Key::Keypad5;
    case SDLK_KP_6: return Key::Keypad6;
    case SDLK_KP_7: return Key::Keypad7;
    case SDLK_KP_8: return Key::Keypad8;
    case SDLK_KP_9: return Key::Keypad9;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_RETURN2:
      return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_DELETE: return Key::Delete;
    default: return Key::Unknown;
  }
}

}  // namespace Quorvane::Engine
