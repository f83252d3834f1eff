#include "hub/HubScreenManager.h"

#include "core/Bootstrap.h"
#include "core/SceneWrangler.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "hub/HubOverlayId.h"
#include "localization/Localization.h"
#include "ui/OverlayManager.h"

namespace Quorvane::Hub {

using namespace Engine;

namespace {
HubScreenManager* g_instance = nullptr;
}

HubScreenManager* HubScreenManager::Instance() { return g_instance; }

HubScreenManager::HubScreenManager(std::unique_ptr<LocalizationContext> context, std::string websiteAddress)
    : _context(std::move(context)), _websiteAddress(std::move(websiteAddress)) {}

void HubScreenManager::Awake() {
  g_instance = this;
  // The core first, so the language service the hub's tables go to is the core scene's own.
  SceneManager& scenes = SceneManager::Instance();
  Scene* own = GetObject().GetScene();
  if (!Core::Bootstrap::EnsureCoreScene()) Log::Error("The {0} scene could not be loaded", "Core");
  if (own && scenes.ActiveScene() && scenes.ActiveScene() != own && scenes.ActiveScene()->Name() == "Core") {
    scenes.SetActiveScene(own);
  }
  if (_context) {
    if (Localization* localization = Localization::Instance()) localization->SetContext(_context.get());
  }
}

void HubScreenManager::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

void HubScreenManager::LaunchGame(const GameInfo& gameInfo) {
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  if (!wrangler) {
    Log::Error("No scene loader to launch {0}", gameInfo.SceneName);
    return;
  }
  // The routine runs on the loader, so it outlives the hub it unloads.
  wrangler->LaunchGame(gameInfo);
}

void HubScreenManager::ShowAppSettings() {
  UI::OverlayManager* overlays = UI::OverlayManager::Instance();
  if (!overlays || overlays->CurrentOverlayId() == ToInt(HubOverlayId::AppSettings)) return;
  overlays->EnqueueOverlay(ToInt(HubOverlayId::AppSettings), nullptr);
}

bool HubScreenManager::GoToWebsite() {
  Log::Info("Opening the publisher's web site {0}", _websiteAddress);
  return Screen::OpenUrl(_websiteAddress);
}

}  // namespace Quorvane::Hub
