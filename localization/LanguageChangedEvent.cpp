#include "localization/LanguageChangedEvent.h"

#include <algorithm>

namespace Quorvane {

LanguageChangedEvent::Token LanguageChangedEvent::AddListener(LanguageChangedHandler handler) {
  const Token id = _nextToken++;
  _slots.push_back({id, std::make_shared<LanguageChangedHandler>(std::move(handler)), std::make_shared<bool>(true)});
  return id;
}

bool LanguageChangedEvent::RemoveListener(Token token) {
  auto it = std::find_if(_slots.begin(), _slots.end(), [&](const Slot& s) { return s.Id == token; });
  if (it == _slots.end()) return false;
  *it->Alive = false;
  _slots.erase(it);
  return true;
}

void LanguageChangedEvent::RemoveAllListeners() {
  for (auto& slot : _slots) *slot.Alive = false;
  _slots.clear();
}

void LanguageChangedEvent::Invoke() {
  // A copy, so listeners can change the list; the shared handler keeps a listener that removes
  // itself alive until it returns.
  const std::vector<Slot> snapshot = _slots;
  for (const auto& slot : snapshot) {
    if (*slot.Alive && *slot.Handler) (*slot.Handler)();
  }
}

}  // namespace Quorvane
