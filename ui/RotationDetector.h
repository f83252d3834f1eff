#pragma once
// The app-wide watcher of the screen's orientation: one element for the whole run that raises an
// event on the frame after the orientation changed.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"

using OrientationChangedEvent = Quorvane::Engine::Event<Quorvane::Engine::ScreenOrientation>;

class RotationDetector final : public Quorvane::Engine::Component {
 public:
  // The detector, made on first use on its own element that survives scene loads; null once the
  // app has begun to shut down.
  static RotationDetector* Instance();

  RotationDetector();

  Quorvane::Engine::ScreenOrientation CurrentOrientation() const { return _currentOrientation; }
  void SetCurrentOrientation(Quorvane::Engine::ScreenOrientation orientation) { _currentOrientation = orientation; }
  OrientationChangedEvent& OrientationChanged() { return *_orientationChanged; }

  // The orientation the screen reports now.
  static Quorvane::Engine::ScreenOrientation ScreenOrientationNow();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Quorvane::Engine::ScreenOrientation _currentOrientation = Quorvane::Engine::ScreenOrientation::Unknown;
  std::unique_ptr<OrientationChangedEvent> _orientationChanged;

  static inline Quorvane::Engine::Ref<RotationDetector> _instance;
  static inline bool _applicationIsQuitting = false;
};
