#pragma once
// A text component's hold on the language service's change event: remembers which service the
// listener went to, so it is removed from that one only, and never from a later service.
#include <functional>

#include "localization/Localization.h"

namespace Quorvane::UI {

class LanguageSubscription {
 public:
  LanguageSubscription() = default;
  LanguageSubscription(const LanguageSubscription&) = delete;
  LanguageSubscription& operator=(const LanguageSubscription&) = delete;
  ~LanguageSubscription() { Unsubscribe(); }

  // Listens on the current service (none while the app quits).
  void Subscribe(std::function<void()> handler);
  void Unsubscribe();
  bool IsSubscribed() const { return _service != nullptr; }

 private:
  Localization* _service = nullptr;
  LanguageChangedEvent::Token _token = 0;
};

// What a text component shows for a key: the looked-up text once the service is ready, before
// that a placeholder naming the key.
std::string LocalizedTextFor(const std::string& key);
// "[** INIT: " + key + " **]"
std::string InitPlaceholder(const std::string& key);
// True while an application runs frames (outside one, texts are shown as written).
bool AppIsRunning();

}  // namespace Quorvane::UI
