#pragma once
// The "Prototyping" scene: the twelve-step auction page, its game manager and its sounds.
#include <string>

#include "core/GameInfo.h"
#include "engine/core/Scene.h"

namespace Quorvane::Prototyping {

inline constexpr const char* PrototypingSceneName = "Prototyping";

// The prototype as the hub launches it.
GameInfo PrototypingGameInfo();

// Builds the scene's objects into `scene` (what the registered scene does). Objects:
// "Prototyping" (canvas, start-up guard, page manager) with "GameManager", "Sounds" and
// "TwelveStep" below it.
void BuildPrototypingScene(Engine::Scene& scene);
// Registers the "Prototyping" scene with the scene manager.
void RegisterPrototypingScene();

}  // namespace Quorvane::Prototyping
