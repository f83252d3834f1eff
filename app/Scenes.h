#pragma once
// The placeholder start page, until the hub takes its place, and the UI's hook into the frame.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"

namespace Quorvane::App {

inline constexpr const char* CoreSceneName = "Core";
inline constexpr const char* PlaceholderSceneName = "Placeholder";

// Hooks the UI into the frame loop and sets the app's background colour.
void InstallEngineServices(Engine::Application& app);

void BuildPlaceholderScene(Engine::Scene& scene);

// The label the placeholder's button writes: "Tapped 1 time", "Tapped 2 times", ...
std::string TappedText(int taps);

}  // namespace Quorvane::App
