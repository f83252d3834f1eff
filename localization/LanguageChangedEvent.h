#pragma once
// A list of argument-less callbacks raised after the language changed. Listeners may add or
// remove listeners (themselves included) while it is being raised.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quorvane {

using LanguageChangedHandler = std::function<void()>;

class LanguageChangedEvent {
 public:
  using Token = std::uint64_t;

  // The token removes this listener again; it is never 0.
  Token AddListener(LanguageChangedHandler handler);
  // False when the token names no listener (already removed, or dropped with the old scene).
  bool RemoveListener(Token token);
  void RemoveAllListeners();
  std::size_t ListenerCount() const { return _slots.size(); }
  bool HasListeners() const { return !_slots.empty(); }

  // Calls the listeners present when it starts, in the order they were added, skipping any that
  // are removed along the way; listeners added meanwhile are called from the next time on.
  void Invoke();

 private:
  struct Slot {
    Token Id = 0;
    std::shared_ptr<LanguageChangedHandler> Handler;
    std::shared_ptr<bool> Alive;
  };
  std::vector<Slot> _slots;
  Token _nextToken = 1;
};

}  // namespace Quorvane
