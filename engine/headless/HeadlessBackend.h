#pragma once
// The backend for tests and tools: no window, a manual clock that steps once per frame, input
// injected by the caller, and offscreen software rendering that can be saved as a PNG.
#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/sdl/SdlFontLibrary.h"
#include "engine/sdl/SdlRenderer.h"

namespace Quorvane::Engine {

struct HeadlessOptions {
  int Width = 1080;
  int Height = 1920;
  Seconds FrameStep = 1.0 / 60.0;
  float Dpi = 420;
  std::vector<std::string> Languages{"en"};
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const HeadlessOptions& options = {});
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Queues input for the next PollEvents.
  void Inject(const InputEvent& event);
  // Pointer helpers: a touch (or the mouse, for MousePointerId) at pixel coordinates.
  void InjectPointer(InputEventType type, int pointerId, Vec2 position);
  void InjectKey(Key key, bool down);
  void InjectText(const std::string& text);
  // Changes the offscreen size and queues a WindowResized event.
  void Resize(int width, int height);
  // Moves the manual clock forward without a frame.
  void Advance(Seconds seconds) { _now += seconds; }
  Seconds FrameStep() const { return _step; }
  void SetFrameStep(Seconds step) { _step = step; }
  void SetPreferredLanguages(std::vector<std::string> languages) { _languages = std::move(languages); }
  void SetDeviceOrientation(ScreenOrientation orientation) { _deviceOrientation = orientation; }
  // Addresses passed to OpenUrl, in order.
  const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
  SdlRenderer& Sdl() { return *_renderer; }
  bool IsReady() const { return _renderer != nullptr; }

  void PollEvents(std::vector<InputEvent>& out) override;
  bool WaitForEvent(Seconds timeout) override;
  Seconds Now() const override { return _now; }
  Seconds RealNow() const override;
  void FrameFinished() override { _now += _step; }
  bool HasManualClock() const override { return true; }
  Renderer& GetRenderer() override { return *_renderer; }
  FontLibrary& Fonts() override { return *_fonts; }
  ScreenInfo Screen() const override;
  void SetSleepTimeout(SleepTimeout timeout) override { _sleep = timeout; }
  SleepTimeout GetSleepTimeout() const override { return _sleep; }
  void StartTextInput() override { _textInput = true; }
  void StopTextInput() override { _textInput = false; }
  bool IsTextInputActive() const override { return _textInput; }
  bool OpenUrl(const std::string& address) override;
  std::vector<std::string> PreferredLanguages() const override { return _languages; }
  bool IsHeadless() const override { return true; }

 private:
  bool CreateTarget(int width, int height);

  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _sdl = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  std::unique_ptr<SdlFontLibrary> _fonts;
  std::deque<InputEvent> _queue;
  Seconds _now = 0;
  Seconds _step;
  float _dpi;
  Uint64 _realStart = 0;
  SleepTimeout _sleep = SleepTimeout::SystemSetting;
  ScreenOrientation _deviceOrientation = ScreenOrientation::Unknown;
  bool _textInput = false;
  std::vector<std::string> _languages;
  std::vector<std::string> _openedUrls;
};

}  // namespace Quorvane::Engine
