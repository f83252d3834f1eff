#pragma once
// Builds the "Hub" scene: the main page with a tile per game, the settings and web buttons, the
// app-settings and credits overlays, all laid out for portrait and for landscape.
#include "engine/core/Scene.h"

namespace Quorvane::Hub {

inline constexpr const char* HubSceneName = "Hub";

// Objects: "Hub" (canvas, HubScreenManager, page and overlay managers) with "HubMainPage"
// ("Logo", "Heading", "Games/Game_<ID>", "SettingsButton", "WebsiteButton"), "Overlay Cover",
// "AppSettings" and "Credits".
void BuildHubScene(Engine::Scene& scene);
void RegisterHubScene();

}  // namespace Quorvane::Hub
