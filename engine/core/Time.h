#pragma once
// Frame timing of the running application.
#include <cstdint>

namespace Quorvane::Engine {

class Time {
 public:
  // Seconds of the last frame, scaled by TimeScale and capped at MaximumDeltaTime.
  static float DeltaTime();
  // Scaled seconds since start.
  static double Now();
  static float UnscaledDeltaTime();
  static double UnscaledTime();
  static int64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
};

}  // namespace Quorvane::Engine
