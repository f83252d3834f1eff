#pragma once
// Progress of work that finishes over later frames (scene loads and unloads, bundle loads).
#include <functional>
#include <memory>
#include <vector>

namespace Quorvane::Engine {

class AsyncOperation {
 public:
  // 0..1; a load that waits for activation holds at 0.9.
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  // False when the work could not be done (an unknown scene, say); it is still done.
  bool Succeeded() const { return _succeeded; }

  // When false, a scene load stops at 0.9 until it is set to true.
  bool AllowSceneActivation() const { return _allowActivation; }
  void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

  // Runs when the operation is done (at once when it already is).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // For the code doing the work.
  void SetProgress(float progress) { _progress = progress; }
  void Finish(bool succeeded);

 private:
  float _progress = 0;
  bool _done = false;
  bool _succeeded = false;
  bool _allowActivation = true;
  std::vector<std::function<void(AsyncOperation&)>> _completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Quorvane::Engine
