/*
 * Start records the event system's own threshold as the base, then replaces it with one scaled by
 * the screen's density.
 */
#include "ui/PhysicalDragThreshold.h"

#include <cmath>

#include "engine/core/Application.h"

namespace Quorvane::UI {

using namespace Engine;

PhysicalDragThreshold::PhysicalDragThreshold(EventSystem* system) : eventSystem(system) {}

float PhysicalDragThreshold::ScreenDpi() {
  Application* app = Application::Current();
  Backend* backend = app ? app->GetBackend() : Backend::Current();
  return backend ? backend->Screen().Dpi : ScreenInfo{}.Dpi;
}

void PhysicalDragThreshold::Start() {
  if (!eventSystem) eventSystem = GetComponent<EventSystem>();
  if (eventSystem) defaultDragThreshold = eventSystem->DragThreshold();
  SetDragThreshold();
}

void PhysicalDragThreshold::SetDragThreshold() {
  if (!eventSystem) return;
  // Scaling from the stored base keeps repeated calls from compounding. With a base of 5, 288 dpi
  // gives 10 and 96 dpi gives 3.33, cut to 3.
  eventSystem->SetDragThreshold(std::trunc(ScreenDpi() / defaultScreenDpi * defaultDragThreshold));
}

}  // namespace Quorvane::UI
