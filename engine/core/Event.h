#pragma once
// A UI callback list: listeners added with a token, removed by it, invoked in the order added.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Quorvane::Engine {

using ListenerToken = uint64_t;

// Events carry zero or one argument: Event<> or Event<T>.
template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

 public:
  using Listener = std::function<void(Args...)>;

  ListenerToken AddListener(Listener listener) {
    const ListenerToken token = ++_lastToken;
    _listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
    return token;
  }
  // True when the token named a listener of this event.
  bool RemoveListener(ListenerToken token) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
      if (it->Token == token) {
        _listeners.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t ListenerCount() const { return _listeners.size(); }

  // Listeners added while invoking wait for the next Invoke; ones removed while invoking are skipped.
  void Invoke(Args... args) {
    const auto snapshot = _listeners;
    for (const auto& entry : snapshot) {
      if (!Contains(entry.Token)) continue;
      (*entry.Function)(args...);
    }
  }

 private:
  struct Entry {
    ListenerToken Token;
    std::shared_ptr<Listener> Function;
  };
  bool Contains(ListenerToken token) const {
    for (const auto& e : _listeners) {
      if (e.Token == token) return true;
    }
    return false;
  }
  std::vector<Entry> _listeners;
  ListenerToken _lastToken = 0;
};

}  // namespace Quorvane::Engine
