/*
 * Ties the hub scene to the core services it depends on. Awake publishes the instance, brings up
 * the core scene, installs the hub's string context in the language service and listens for failed
 * launches; OnDestroy takes back the listener and the instance. Launches go to the scene loader,
 * while the settings page and error messages go through the overlay manager. Each of these
 * services may be absent, so the methods test for null before using them.
 */
#include "hub/HubScreenManager.h"

#include <cctype>
#include <string_view>

#include "core/Bootstrap.h"
#include "core/SceneWrangler.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "hub/HubOverlayId.h"
#include "localization/Localization.h"
#include "ui/MessageDialog.h"
#include "ui/OverlayManager.h"

namespace Quorvane::Hub {

using namespace Engine;

namespace {
// Set in Awake and cleared in OnDestroy, so callers of Instance() must expect null.
HubScreenManager* g_instance = nullptr;
}

HubScreenManager* HubScreenManager::Instance() { return g_instance; }

HubScreenManager::HubScreenManager(std::unique_ptr<LocalizationContext> context, std::string websiteAddress)
    : _context(std::move(context)), _websiteAddress(std::move(websiteAddress)) {}

void HubScreenManager::Awake() {
  g_instance = this;
  // The core first, so the language service the hub's tables go to is the core scene's own.
  SceneManager& scenes = SceneManager::Instance();
  // Noted before the core scene is loaded, because loading may change which scene is active.
  Scene* own = GetObject().GetScene();
  if (!Core::Bootstrap::EnsureCoreScene()) Log::Error("The {0} scene could not be loaded", "Core");
  // Hands the active role back only when the core scene holds it; any other active scene is left
  // alone.
  if (own && scenes.ActiveScene() && scenes.ActiveScene() != own && scenes.ActiveScene()->Name() == "Core") {
    scenes.SetActiveScene(own);
  }
  // The service only borrows the context; this component keeps ownership, so the hub's strings
  // last as long as the manager does.
  if (_context) {
    if (Localization* localization = Localization::Instance()) localization->SetContext(_context.get());
  }
  if (Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance()) {
    // Remembered so that OnDestroy removes the listener from the loader it was added to. The
    // listener captures this and must not outlive the component.
    _wrangler = wrangler;
    _launchFailedToken = wrangler->LaunchFailed.AddListener([this](const std::string&) { ShowLaunchFailed(); });
  }
}

void HubScreenManager::OnDestroy() {
  if (Core::SceneWrangler* wrangler = _wrangler.Get()) wrangler->LaunchFailed.RemoveListener(_launchFailedToken);
  // A newer manager may already have replaced this one, and its registration must stay.
  if (g_instance == this) g_instance = nullptr;
}

void HubScreenManager::ShowLaunchFailed() {
  const Localization* localization = Localization::Instance();
  UI::OverlayManager* overlays = UI::OverlayManager::Instance();
  if (!localization || !overlays || !overlays->OverlayAt(ToInt(HubOverlayId::Message))) return;
  // The name is the one stored by the last LaunchGame call on this manager; without one, a general
  // wording fills the message.
  const std::string game = _launchingGame.empty() ? std::string("The game") : _launchingGame;
  overlays->EnqueueOverlay(ToInt(HubOverlayId::Message),
                           std::make_shared<UI::MessageDialogData>(
                               localization->Lookup("LOADING_FAILED_TITLE"),
                               localization->Format("LOADING_FAILED_MESSAGE", {game}),
                               localization->Lookup("LABEL_BUTTON_CLOSE"), nullptr));
}

void HubScreenManager::LaunchGame(const GameInfo& gameInfo) {
  Core::SceneWrangler* wrangler = Core::SceneWrangler::Instance();
  if (!wrangler) {
    Log::Error("No scene loader to launch {0}", gameInfo.SceneName);
    return;
  }
  // Stored before the launch starts, so a failure raised during the call can already name the
  // game.
  _launchingGame = gameInfo.SceneName;
  // The routine runs on the loader, so it outlives the hub it unloads.
  wrangler->LaunchGame(gameInfo);
}

void HubScreenManager::ShowAppSettings() {
  UI::OverlayManager* overlays = UI::OverlayManager::Instance();
  if (!overlays || overlays->CurrentOverlayId() == ToInt(HubOverlayId::AppSettings)) return;
  overlays->EnqueueOverlay(ToInt(HubOverlayId::AppSettings), nullptr);
}

bool HubScreenManager::IsWebAddress(const std::string& address) {
  auto startsWith = [&address](std::string_view prefix) {
    if (address.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  for (unsigned char c : address) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool HubScreenManager::GoToWebsite() {
  bool opened = false;
  if (IsWebAddress(_websiteAddress)) {
    Log::Info("Opening the publisher's web site {0}", _websiteAddress);
    opened = Screen::OpenUrl(_websiteAddress);
  } else {
    Log::Warning("The publisher's web address \"{0}\" is no web address", _websiteAddress);
  }
  // A malformed address and a failed opening end in the same dialog.
  if (!opened) {
    const Localization* localization = Localization::Instance();
    UI::OverlayManager* overlays = UI::OverlayManager::Instance();
    if (localization && overlays && overlays->OverlayAt(ToInt(HubOverlayId::Message))) {
      overlays->EnqueueOverlay(ToInt(HubOverlayId::Message),
                               std::make_shared<UI::MessageDialogData>(localization->Lookup("HUB_BUTTON_WEBSITE"),
                                                                       localization->Lookup("HUB_WEBSITE_FAILED"),
                                                                       localization->Lookup("LABEL_BUTTON_CLOSE"),
                                                                       nullptr));
    }
  }
  return opened;
}

}  // namespace Quorvane::Hub
