#pragma once
// Builds the "Core" scene: an event system, the single-instance services, the app options, the
// scene loader, and the interstitial cover on a canvas above every other.
#include <string>

#include "core/SceneWrangler.h"
#include "engine/core/Scene.h"

namespace Quorvane::Core {

inline constexpr const char* CoreSceneName = "Core";
// Above every scene's own canvases and overlays.
inline constexpr int CoverSortOrder = 10000;

// The hub's built-in loading picture, used when the settings name none.
std::string DefaultHubInterstitial();

// How the next Core scene is built (the app sets it before registering the scene).
void SetCoreSceneSettings(SceneWrangler::Settings settings);
const SceneWrangler::Settings& CoreSceneSettings();

// The builder registered under "Core". Objects: "EventSystem", "Services" (the settings,
// localization and audio services), "AppManager", "SceneWrangler", and
// "InterstitialCanvas/InterstitialCover/InterstitialImage".
void BuildCoreScene(Engine::Scene& scene);
void RegisterCoreScene();

}  // namespace Quorvane::Core
