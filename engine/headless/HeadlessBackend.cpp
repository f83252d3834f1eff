/*
 * Runs the engine without a window: SDL's software renderer draws into a memory surface, and input
 * comes from a queue filled by the Inject calls and by Resize. PollEvents empties that queue in
 * the order of arrival. The surface, the SDL renderer, the engine's renderer and the fonts are
 * built in that order, each on the one before, and are torn down in reverse.
 */
#include "engine/headless/HeadlessBackend.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/Screen.h"

namespace Quorvane::Engine {

// Sizes below 1 are raised to 1. If the target cannot be made, construction still finishes, but
// without a renderer or font library.
HeadlessBackend::HeadlessBackend(const HeadlessOptions& options)
    : _step(options.FrameStep), _dpi(options.Dpi), _languages(options.Languages) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  _realStart = SDL_GetPerformanceCounter();
  if (!CreateTarget(std::max(1, options.Width), std::max(1, options.Height))) return;
  _renderer = std::make_unique<SdlRenderer>(_sdl, _surface);
  _fonts = std::make_unique<SdlFontLibrary>(*_renderer);
}

HeadlessBackend::~HeadlessBackend() {
  _fonts.reset();
  _renderer.reset();
  if (_sdl) SDL_DestroyRenderer(_sdl);
  if (_surface) SDL_FreeSurface(_surface);
}

// The members are set only once both parts exist, so a failure leaves them as they were and frees
// the half-built surface.
bool HeadlessBackend::CreateTarget(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error("Could not create the offscreen surface: {0}", SDL_GetError());
    return false;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    Log::Error("Could not create the offscreen renderer: {0}", SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  _surface = surface;
  _sdl = sdl;
  return true;
}

// The resize event is queued only after the new target is ready. When creation fails, no event is
// sent.
void HeadlessBackend::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Textures belong to one SDL renderer, so a new target means new fonts and caches too.
  _fonts.reset();
  _renderer.reset();
  SDL_DestroyRenderer(_sdl);
  SDL_FreeSurface(_surface);
  // Cleared before the new attempt, because if it fails the destructor would otherwise release the
  // old ones a second time.
  _sdl = nullptr;
  _surface = nullptr;
  if (!CreateTarget(width, height)) return;
  _renderer = std::make_unique<SdlRenderer>(_sdl, _surface);
  _fonts = std::make_unique<SdlFontLibrary>(*_renderer);
  InputEvent e;
  e.Type = InputEventType::WindowResized;
  e.Size = {static_cast<float>(width), static_cast<float>(height)};
  _queue.push_back(e);
}

void HeadlessBackend::Inject(const InputEvent& event) { _queue.push_back(event); }

void HeadlessBackend::InjectPointer(InputEventType type, int pointerId, Vec2 position) {
  InputEvent e;
  e.Type = type;
  e.PointerId = pointerId;
  e.IsTouch = pointerId != MousePointerId;
  e.Position = position;
  // A move counts as pressed too, so an injected move acts as a drag; other event types leave it
  // false.
  e.Pressed = type == InputEventType::PointerDown || type == InputEventType::PointerMove;
  _queue.push_back(e);
}

void HeadlessBackend::InjectKey(Key key, bool down) {
  InputEvent e;
  e.Type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
  e.KeyCode = key;
  _queue.push_back(e);
}

void HeadlessBackend::InjectText(const std::string& text) {
  InputEvent e;
  e.Type = InputEventType::TextInput;
  e.Text = text;
  _queue.push_back(e);
}

// Appends to out and keeps what the caller already has there.
void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
  for (auto& e : _queue) out.push_back(std::move(e));
  _queue.clear();
}

// Returns at once whatever the timeout, because only injected or resize events can arrive.
bool HeadlessBackend::WaitForEvent(Seconds) { return !_queue.empty(); }

// Seconds since construction. The start is subtracted as an integer first, which keeps precision
// when the counter is large.
Seconds HeadlessBackend::RealNow() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - _realStart) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

ScreenInfo HeadlessBackend::Screen() const {
  ScreenInfo info;
  if (_surface) {
    info.Width = _surface->w;
    info.Height = _surface->h;
  }
  info.Dpi = _dpi;
  info.Orientation = OrientationFromSize(info.Width, info.Height);
  info.DeviceOrientation = _deviceOrientation;
  return info;
}

// Opens nothing: the address is logged and recorded, and the call reports success.
bool HeadlessBackend::OpenUrl(const std::string& address) {
  Log::Info("Opening {0}", address);
  _openedUrls.push_back(address);
  return true;
}

}  // namespace Quorvane::Engine
