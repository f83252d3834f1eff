#include "core/Bootstrap.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace Quorvane::Core {

using namespace Engine;

bool Bootstrap::EnsureCoreScene() {
  SceneManager& scenes = SceneManager::Instance();
  if (scenes.IsLoaded(CoreSceneName)) return true;
  Scene* active = scenes.ActiveScene();
  Scene* core = scenes.LoadScene(CoreSceneName);
  // The services join the running scene; they must not take over as the place new objects go.
  if (active && scenes.ActiveScene() != active) scenes.SetActiveScene(active);
  return core != nullptr;
}

void Bootstrap::Awake() {
  SceneManager& scenes = SceneManager::Instance();
  Scene* own = GetObject().GetScene();
  const bool loaded = EnsureCoreScene();
  if (!loaded) Log::Error("The {0} scene could not be loaded", CoreSceneName);
  // A scene that is still being built when it asks for the core is the one that starts the app.
  if (own && own->Name() != CoreSceneName && scenes.ActiveScene() && scenes.ActiveScene()->Name() == CoreSceneName) {
    scenes.SetActiveScene(own);
  }
}

}  // namespace Quorvane::Core
