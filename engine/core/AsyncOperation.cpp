/*
 * Completes an operation once and hands it to its waiting callbacks in the order they were added.
 */
#include "engine/core/AsyncOperation.h"

namespace Quorvane::Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (_done) {
    callback(*this);
    return;
  }
  _completed.push_back(std::move(callback));
}

void AsyncOperation::Finish(bool succeeded) {
  if (_done) return;
  // Set before the callbacks run, so one registered inside a callback runs at once.
  _done = true;
  _succeeded = succeeded;
  _progress = 1;
  auto callbacks = std::move(_completed);
  _completed.clear();
  for (auto& c : callbacks) c(*this);
}

}  // namespace Quorvane::Engine
