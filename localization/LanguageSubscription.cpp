/*
 * Ties a text component's refresh callback to the current language service and chooses what is
 * shown for a key.
 */
#include "localization/LanguageSubscription.h"

#include "engine/core/Application.h"

namespace Quorvane::UI {

void LanguageSubscription::Subscribe(std::function<void()> handler) {
  // Drops any earlier listener first, so one subscription holds at most one.
  Unsubscribe();
  Localization* service = Localization::Instance();
  if (!service) return;
  _token = service->LanguageChanged.AddListener(std::move(handler));
  _service = service;
}

void LanguageSubscription::Unsubscribe() {
  // A service destroyed at quitting took its listeners with it.
  if (_service && !Localization::IsApplicationQuitting() && _service == Localization::Instance()) {
    // Reached only while the remembered service is still the current one; otherwise the pointer
    // may dangle and is merely forgotten.
    _service->LanguageChanged.RemoveListener(_token);
  }
  _service = nullptr;
  _token = 0;
}

std::string InitPlaceholder(const std::string& key) { return "[** INIT: " + key + " **]"; }

std::string LocalizedTextFor(const std::string& key) {
  const Localization* service = Localization::Instance();
  if (!service || !service->IsReady()) return InitPlaceholder(key);
  return service->Lookup(key);
}

bool AppIsRunning() { return Engine::Application::Current() != nullptr; }

}  // namespace Quorvane::UI
