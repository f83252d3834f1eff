/*
 * Answers each display and system query from the backend found at the moment of the call, so
 * nothing is cached here and a resize shows at the next read; with no backend, sizes come from the
 * application and the sleep setting from a file-level variable.
 */
#include "engine/core/Screen.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace Quorvane::Engine {

namespace {
// Written and read only while there is no backend, and not handed over to one that appears later.
SleepTimeout StandInSleep = SleepTimeout::SystemSetting;

Backend* CurrentBackend() {
  if (auto* app = Application::Current(); app && app->GetBackend()) return app->GetBackend();
  return Backend::Current();
}

ScreenInfo Info() {
  if (Backend* b = CurrentBackend()) return b->Screen();
  // On this path Dpi and DeviceOrientation keep the defaults of ScreenInfo, and without an
  // application the size is 0 by 0.
  ScreenInfo info;
  const Vector2 size = Application::Current() ? Application::Current()->ScreenSize() : Vector2{0, 0};
  info.Width = static_cast<int>(size.X);
  info.Height = static_cast<int>(size.Y);
  info.Orientation = OrientationFromSize(info.Width, info.Height);
  return info;
}
}  // namespace

int Screen::Width() { return Info().Width; }
int Screen::Height() { return Info().Height; }
float Screen::Dpi() { return Info().Dpi; }
ScreenOrientation Screen::Orientation() { return Info().Orientation; }
ScreenOrientation Screen::DeviceOrientation() { return Info().DeviceOrientation; }

void Screen::SetSleepTimeout(SleepTimeout timeout) {
  if (Backend* b = CurrentBackend()) {
    b->SetSleepTimeout(timeout);
  } else {
    StandInSleep = timeout;
  }
}

SleepTimeout Screen::GetSleepTimeout() {
  if (Backend* b = CurrentBackend()) return b->GetSleepTimeout();
  return StandInSleep;
}

bool Screen::OpenUrl(const std::string& address) {
  Backend* b = CurrentBackend();
  if (b && b->OpenUrl(address)) return true;
  Log::Warning("Could not open the web address {0}", address);
  return false;
}

std::string Screen::Version() { return VersionString(); }

}  // namespace Quorvane::Engine
