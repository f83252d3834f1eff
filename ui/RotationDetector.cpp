#include "ui/RotationDetector.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

using namespace Quorvane::Engine;

RotationDetector* RotationDetector::Instance() {
  Application* app = Application::Current();
  if (!app) return nullptr;
  // A fresh application is a fresh run: the shutdown of an earlier one (tests, tools) is over.
  if (app->InstallOnce("RotationDetector")) _applicationIsQuitting = false;
  if (_instance) return _instance.Get();
  if (_applicationIsQuitting || app->IsQuitting()) return nullptr;
  Object* element = Object::Create("Rotation Detector", app->Scenes().PersistentScene());
  _instance = element->AddComponent<RotationDetector>();
  return _instance.Get();
}

RotationDetector::RotationDetector() : _orientationChanged(std::make_unique<OrientationChangedEvent>()) {}

ScreenOrientation RotationDetector::ScreenOrientationNow() {
  Application* app = Application::Current();
  if (!app) return ScreenOrientation::Unknown;
  if (Backend* backend = app->GetBackend()) {
    const ScreenInfo info = backend->Screen();
    // The sensor tells the four ways round; without one the window's shape is all there is.
    return info.DeviceOrientation != ScreenOrientation::Unknown ? info.DeviceOrientation : info.Orientation;
  }
  const Vector2 size = app->ScreenSize();
  return OrientationFromSize(static_cast<int>(size.X), static_cast<int>(size.Y));
}

void RotationDetector::Start() { _currentOrientation = ScreenOrientationNow(); }

void RotationDetector::Update() {
  const ScreenOrientation now = ScreenOrientationNow();
  if (now == _currentOrientation) return;
  _currentOrientation = now;
  _orientationChanged->Invoke(now);
}

void RotationDetector::OnDestroy() {
  _applicationIsQuitting = true;
  if (_instance.Get() == this) _instance = nullptr;
}
