#pragma once
// The framework gallery scene: the page flow and overlay flow of the UI framework, full screen,
// so every page, overlay and framework widget can be tried and screenshotted.
#include "engine/core/Scene.h"

namespace Quorvane::Gallery {

inline constexpr const char* FlowGallerySceneName = "GalleryFlows";

void RegisterFlowGalleryScene();
void BuildFlowGalleryScene(Engine::Scene& scene);

}  // namespace Quorvane::Gallery
