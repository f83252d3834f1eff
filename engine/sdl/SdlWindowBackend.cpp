/*
 * Opens an SDL window with a renderer and turns SDL's event queue into engine input events. Events
 * reach the caller through PollEvents, which passes each one to Translate; WaitForEvent can take
 * one off the queue early and parks it in _waited for the next PollEvents. Mouse positions are
 * converted from window points and touch positions from fractions of the output, so both come out
 * in renderer pixels. The renderer and fonts exist only if the constructor ran to its end, so
 * IsOpen() has to be checked before they are used.
 */
#include "engine/sdl/SdlWindowBackend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/sdl/SdlKeys.h"

namespace Quorvane::Engine {

// Each failure returns early and leaves the later members null. _renderer is the last thing that
// can fail here, so IsOpen() being true also means _sdlRenderer and _fonts were made.
SdlWindowBackend::SdlWindowBackend(const WindowOptions& options) {
  // Touches arrive as touches only; synthesised mouse events would tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // SDL turns the screen saver off when video starts unless this is set beforehand.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Android's back button then arrives as a key event instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("Could not start the video system: {0}", SDL_GetError());
    return;
  }
  IMG_Init(IMG_INIT_PNG);
  // Zero point for Now().
  _start = SDL_GetPerformanceCounter();
  _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                             options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    Log::Error("Could not open the window: {0}", SDL_GetError());
    return;
  }
  if (!options.ForceSoftware) {
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) Log::Warning("No hardware renderer ({0}); drawing in software", SDL_GetError());
  }
  // Reached both when software was asked for and when the hardware attempt failed.
  if (!_renderer) {
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    _software = true;
  }
  if (!_renderer) {
    Log::Error("Could not create a renderer: {0}", SDL_GetError());
    return;
  }
  _sdlRenderer = std::make_unique<SdlRenderer>(_renderer, nullptr);
  // Full-screen pictures are rasterised once per install and size, not once per start.
  _sdlRenderer->SetPictureDiskCache(Files::Join(Paths::DataFolder(), "PictureCache"));
  _fonts = std::make_unique<SdlFontLibrary>(*_sdlRenderer);
  // SDL can switch text input on by itself when video starts; with it off, text events wait for
  // StartTextInput().
  SDL_StopTextInput();
  SetSleepTimeout(SleepTimeout::SystemSetting);
}

SdlWindowBackend::~SdlWindowBackend() {
  // Reverse order of creation: the fonts refer to _sdlRenderer, which draws through _renderer,
  // which belongs to _window.
  _fonts.reset();
  _sdlRenderer.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL also shuts down its helpers (the session bus connection among them).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Seconds SdlWindowBackend::Now() const {
  // The subtraction is done on integers, so a large counter value loses no precision before the
  // division.
  return static_cast<double>(SDL_GetPerformanceCounter() - _start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

Vec2 SdlWindowBackend::WindowToPixels(float x, float y) const {
  // On high-dpi displays the renderer has more pixels than the window has points.
  int ww = 1;
  int wh = 1;
  int pw = 1;
  int ph = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GetRendererOutputSize(_renderer, &pw, &ph);
  // With a 540-point window and 1080 pixels of output, x = 100 becomes 200. The max() keeps a
  // zero-sized window from dividing by zero.
  return {x * static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
          y * static_cast<float>(ph) / static_cast<float>(std::max(1, wh))};
}

int SdlWindowBackend::TouchId(SDL_FingerID finger, bool release) {
  // Small stable ids per touch: the lowest free number while the finger is down.
  auto it = _touchIds.find(finger);
  int id;
  if (it != _touchIds.end()) {
    id = it->second;
  } else {
    // With fingers 0 and 1 down, lifting 0 frees that number for the next touch, while the other
    // finger stays 1.
    id = 0;
    while (std::any_of(_touchIds.begin(), _touchIds.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    _touchIds[finger] = id;
  }
  // The id is read before the entry goes, so the release event carries the same number as the
  // press.
  if (release) _touchIds.erase(finger);
  return id;
}

// Appends one engine event, or none: a case that returns drops the SDL event, a case that breaks
// reaches the push_back at the end.
void SdlWindowBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  InputEvent e;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      e.Type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
      e.Position = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      e.Pressed = event.type == SDL_MOUSEBUTTONDOWN;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      e.Type = InputEventType::PointerMove;
      e.Position = WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      // Taken from the button state inside the event, so a drag with the left button held is told
      // apart from hovering.
      e.Pressed = (event.motion.state & SDL_BUTTON_LMASK) != 0;
      break;
    case SDL_MOUSEWHEEL:
      e.Type = InputEventType::Wheel;
      e.Wheel = {event.wheel.preciseX, event.wheel.preciseY};
      {
        int x = 0;
        int y = 0;
        // The position comes from the current mouse state, as only the scroll amounts are read
        // from the wheel event.
        SDL_GetMouseState(&x, &y);
        e.Position = WindowToPixels(static_cast<float>(x), static_cast<float>(y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 size = _sdlRenderer->OutputSize();
      e.Type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
               : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                             : InputEventType::PointerMove;
      e.IsTouch = true;
      e.Pressed = event.type != SDL_FINGERUP;
      e.PointerId = TouchId(event.tfinger.fingerId, event.type == SDL_FINGERUP);
      // SDL gives finger positions as fractions of the window, so they scale straight to pixels:
      // 0.5 across 1080 pixels is 540. WindowToPixels would be wrong here.
      e.Position = {event.tfinger.x * size.X, event.tfinger.y * size.Y};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.Type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      e.KeyCode = KeyFromSdl(event.key.keysym.sym);
      e.Repeat = event.key.repeat != 0;
      if (e.KeyCode == Key::Unknown) return;
      break;
    case SDL_TEXTINPUT:
      e.Type = InputEventType::TextInput;
      e.Text = event.text.text;
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone with the device: they stop being drawn, holders make them again,
      // and a resize event makes the whole screen lay out and draw anew.
      _sdlRenderer->StartNewGeneration();
      e.Type = InputEventType::WindowResized;
      e.Size = _sdlRenderer->OutputSize();
      break;
    case SDL_WINDOWEVENT:
      // SIZE_CHANGED covers resizes by the user and by the program. SDL may send RESIZED as well,
      // and handling both would report one change twice.
      if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
      e.Type = InputEventType::WindowResized;
      e.Size = _sdlRenderer->OutputSize();
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      e.Type = InputEventType::QuitRequested;
      break;
    // SDL announces each switch with a "will" and a "did" event; using one of each pair gives one
    // pause and one resume.
    case SDL_APP_WILLENTERBACKGROUND:
      e.Type = InputEventType::AppPaused;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      e.Type = InputEventType::AppResumed;
      break;
    default:
      return;
  }
  out.push_back(std::move(e));
}

void SdlWindowBackend::PollEvents(std::vector<InputEvent>& out) {
  // Parked events are older than anything still queued, so they go first; otherwise a release
  // could overtake its press.
  for (const SDL_Event& event : _waited) Translate(event, out);
  _waited.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

bool SdlWindowBackend::WaitForEvent(Seconds timeout) {
  // An event already parked counts as the answer, so repeated calls before PollEvents neither
  // block nor take more from the queue.
  if (!_waited.empty()) return true;
  // 0.0166 s rounds to 17 ms. Negative timeouts become 0, a plain poll, because SDL takes -1 as
  // waiting without limit.
  const int ms = std::max(0, static_cast<int>(std::lround(timeout * 1000.0)));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms) == 0) return false;
  _waited.push_back(event);
  return true;
}

ScreenInfo SdlWindowBackend::Screen() const {
  ScreenInfo info;
  // Without a renderer the caller gets the default ScreenInfo.
  if (!_sdlRenderer) return info;
  const Vec2 size = _sdlRenderer->OutputSize();
  info.Width = static_cast<int>(size.X);
  info.Height = static_cast<int>(size.Y);
  info.Orientation = OrientationFromSize(info.Width, info.Height);
  // SDL returns a negative index on error; the first display stands in then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
  float ddpi = 0;
  // If the query fails or gives 1 or less, Dpi keeps its default.
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 1) info.Dpi = ddpi;
  // This is how the display says it is turned, kept apart from Orientation above, which follows
  // from the window's pixel size.
  switch (SDL_GetDisplayOrientation(display)) {
    case SDL_ORIENTATION_PORTRAIT: info.DeviceOrientation = ScreenOrientation::Portrait; break;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: info.DeviceOrientation = ScreenOrientation::PortraitUpsideDown; break;
    case SDL_ORIENTATION_LANDSCAPE: info.DeviceOrientation = ScreenOrientation::LandscapeLeft; break;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: info.DeviceOrientation = ScreenOrientation::LandscapeRight; break;
    default: info.DeviceOrientation = ScreenOrientation::Unknown; break;
  }
  return info;
}

// Any value other than NeverSleep hands control back to the system's own screen saver setting.
void SdlWindowBackend::SetSleepTimeout(SleepTimeout timeout) {
  _sleep = timeout;
  if (timeout == SleepTimeout::NeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlWindowBackend::StartTextInput() { SDL_StartTextInput(); }
void SdlWindowBackend::StopTextInput() { SDL_StopTextInput(); }
bool SdlWindowBackend::IsTextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

bool SdlWindowBackend::OpenUrl(const std::string& address) {
  // Success means the system accepted the address, not that a page was shown.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("Could not open {0}: {1}", address, SDL_GetError());
    return false;
  }
  return true;
}

std::vector<std::string> SdlWindowBackend::PreferredLanguages() const {
  std::vector<std::string> languages;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return languages;
  // The array ends with an entry whose language is null.
  for (SDL_Locale* l = locales; l->language; ++l) {
    std::string code = l->language;
    // "en" with country "US" ends up as "en-us"; without a country it stays "en".
    if (l->country) code += std::string("-") + l->country;
    // std::tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    languages.push_back(code);
  }
  // SDL allocates the whole list as one block, so a single free is enough; the codes were copied
  // out above.
  SDL_free(locales);
  return languages;
}

}  // namespace Quorvane::Engine
