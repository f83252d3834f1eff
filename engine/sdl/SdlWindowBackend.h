#pragma once
// The real backend: an SDL window with a hardware renderer (software when none), touch, mouse,
// keys, text input, system services.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/sdl/SdlFontLibrary.h"
#include "engine/sdl/SdlRenderer.h"

namespace Quorvane::Engine {

struct WindowOptions {
  int Width = 540;
  int Height = 960;
  std::string Title = "Quorvane";
  bool ForceSoftware = false;
};

class SdlWindowBackend final : public Backend {
 public:
  // Opens the window; IsOpen() tells whether it worked (the reason is logged).
  explicit SdlWindowBackend(const WindowOptions& options = {});
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  bool IsOpen() const { return _renderer != nullptr; }
  bool IsSoftwareRenderer() const { return _software; }
  SdlRenderer& Sdl() { return *_sdlRenderer; }

  void PollEvents(std::vector<InputEvent>& out) override;
  bool WaitForEvent(Seconds timeout) override;
  Seconds Now() const override;
  Seconds RealNow() const override { return Now(); }
  Renderer& GetRenderer() override { return *_sdlRenderer; }
  FontLibrary& Fonts() override { return *_fonts; }
  ScreenInfo Screen() const override;
  void SetSleepTimeout(SleepTimeout timeout) override;
  SleepTimeout GetSleepTimeout() const override { return _sleep; }
  void StartTextInput() override;
  void StopTextInput() override;
  bool IsTextInputActive() const override;
  bool OpenUrl(const std::string& address) override;
  std::vector<std::string> PreferredLanguages() const override;
  bool IsHeadless() const override { return false; }

 private:
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  Vec2 WindowToPixels(float x, float y) const;
  int TouchId(SDL_FingerID finger, bool release);

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _software = false;
  std::unique_ptr<SdlRenderer> _sdlRenderer;
  std::unique_ptr<SdlFontLibrary> _fonts;
  SleepTimeout _sleep = SleepTimeout::SystemSetting;
  Uint64 _start = 0;
  std::vector<SDL_Event> _waited;  // taken from the queue while waiting, handed out by PollEvents
  std::map<SDL_FingerID, int> _touchIds;
};

}  // namespace Quorvane::Engine
