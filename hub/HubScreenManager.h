#pragma once
// The hub scene's manager: makes sure the core services are there, gives the language service the
// hub's string tables, and launches games, opens the app settings and the publisher's web site.
#include <memory>
#include <string>

#include "core/GameInfo.h"
#include "core/SceneWrangler.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "localization/LocalizationContext.h"

namespace Quorvane::Hub {

class HubScreenManager final : public Engine::Component {
 public:
  static HubScreenManager* Instance();

  HubScreenManager(std::unique_ptr<LocalizationContext> context, std::string websiteAddress);

  void LaunchGame(const GameInfo& gameInfo);
  // Opens the app settings unless they are the current overlay already.
  void ShowAppSettings();
  // False when the address is no web address or the platform could not open it; the player is
  // told so.
  bool GoToWebsite();
  // Only http and https addresses are handed to the browser; a setting could hold anything.
  static bool IsWebAddress(const std::string& address);

  // A launch that could not load its game brings the player back here; this tells them so.
  void ShowLaunchFailed();

  const std::string& WebsiteAddress() const { return _websiteAddress; }
  LocalizationContext* Context() const { return _context.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LocalizationContext> _context;
  std::string _websiteAddress;
  std::string _launchingGame;
  Engine::Ref<Core::SceneWrangler> _wrangler;
  Engine::ListenerToken _launchFailedToken = 0;
};

}  // namespace Quorvane::Hub
