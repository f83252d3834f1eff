#pragma once
// The platform under the engine: input, clock, idle waiting, drawing, text, screen and system
// services. The SDL window and the headless test backend implement it; nothing above the
// engine touches SDL.
#include <string>
#include <vector>

#include "engine/platform/Fonts.h"
#include "engine/platform/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Types.h"

namespace Quorvane::Engine {

class Backend {
 public:
  virtual ~Backend() = default;

  // Appends the input that arrived since the last call.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  // Sleeps until input arrives or `timeout` passes; true when input is waiting. Headless returns at once.
  virtual bool WaitForEvent(Seconds timeout) = 0;

  // Seconds since the backend started. Headless: a manual clock that FrameFinished advances.
  virtual Seconds Now() const = 0;
  // Real time regardless of a manual clock (for WaitForSecondsRealtime and measurements).
  virtual Seconds RealNow() const = 0;
  // Called by the frame loop after each frame; a manual clock steps forward here.
  virtual void FrameFinished() {}
  // True when the clock only moves by frames (headless): the loop must never sleep.
  virtual bool HasManualClock() const { return false; }

  virtual Renderer& GetRenderer() = 0;
  virtual FontLibrary& Fonts() = 0;

  virtual ScreenInfo Screen() const = 0;
  virtual void SetSleepTimeout(SleepTimeout timeout) = 0;
  virtual SleepTimeout GetSleepTimeout() const = 0;

  // Shows the on-screen keyboard on touch devices and delivers TextInput events.
  virtual void StartTextInput() = 0;
  virtual void StopTextInput() = 0;
  virtual bool IsTextInputActive() const = 0;

  // Opens a web address in the system browser; false when it could not.
  virtual bool OpenUrl(const std::string& address) = 0;
  // The user's languages, most preferred first, as lower-case codes ("de", "en", "pt-br").
  virtual std::vector<std::string> PreferredLanguages() const = 0;

  // Asks the frame loop to end after this frame.
  virtual void RequestQuit() { _quitRequested = true; }
  bool IsQuitRequested() const { return _quitRequested; }

  virtual bool IsHeadless() const = 0;

  // The backend the running app uses (set by main and by tests); null before one is made.
  static Backend* Current();
  static void SetCurrent(Backend* backend);

 protected:
  bool _quitRequested = false;
};

// "0.1.0+abc1234": the project version and the git revision it was built from.
const char* VersionString();

}  // namespace Quorvane::Engine
