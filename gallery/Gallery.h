#pragma once
// The widget gallery: one scrollable page showing every UI widget in the app's look, laid out
// in one column in portrait and in several side by side in landscape.
#include "engine/core/Scene.h"

namespace Quorvane::Gallery {

inline constexpr const char* GallerySceneName = "Gallery";

// Registers the "Gallery" scene with the scene manager.
void RegisterGalleryScene();
// Builds the gallery's objects into `scene` (what the registered scene does).
void BuildGalleryScene(Engine::Scene& scene);

}  // namespace Quorvane::Gallery
