#pragma once
// Scenes: named sets of root objects made by registered builders, loaded additively and
// asynchronously, plus a persistent scene for objects that outlive scene changes.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Quorvane::Engine {

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return _name; }
  bool IsLoaded() const { return _loaded; }
  const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }
  Object* FindRoot(std::string_view name) const;
  // A root, or an object below one, by slash path from the roots ("Canvas/Panel/Ok").
  Object* Find(std::string_view path) const;

 private:
  friend class Object;
  friend class SceneManager;
  friend class Application;

  std::string _name;
  std::vector<std::unique_ptr<Object>> _roots;
  bool _loaded = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The scene manager of the running application.
  static SceneManager& Instance();

  // Builders are shared by every application in the process; registering a name again replaces it.
  static void Register(const std::string& name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);

  // Adds a scene over the frames to come; builds it when AllowSceneActivation holds.
  AsyncOperationPtr LoadSceneAsync(const std::string& name);
  AsyncOperationPtr UnloadSceneAsync(const std::string& name);
  // Builds a scene at once (start-up and tests); null when unknown or already loaded.
  Scene* LoadScene(const std::string& name);
  bool IsLoaded(const std::string& name) const;
  Scene* GetScene(const std::string& name) const;
  // Loaded scenes in load order, the persistent one first.
  std::vector<Scene*> Scenes() const;
  // Where new root objects go: the scene being built, else the active scene.
  Scene* TargetScene();
  Scene* ActiveScene() const { return _active; }
  void SetActiveScene(Scene* scene) { _active = scene; }
  Scene& PersistentScene() { return *_persistent; }
  // Moves a root object (with its subtree) into the persistent scene.
  static void DontDestroyOnLoad(Object* object);

  Event<Scene*> SceneLoaded;
  Event<const std::string&> SceneUnloaded;

  // One step of the pending operations; the application calls it once per frame.
  void Process();
  bool HasPendingOperations() const { return !_pending.empty(); }
  // Destroys every scene (application teardown).
  void UnloadAll();

 private:
  struct Pending {
    bool Load = true;
    std::string Name;
    AsyncOperationPtr Operation;
    int Steps = 0;
  };
  Scene* Build(const std::string& name);
  void Unload(Scene* scene);

  std::unique_ptr<Scene> _persistent;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::deque<Pending> _pending;
  Scene* _active = nullptr;
  Scene* _building = nullptr;
};

}  // namespace Quorvane::Engine
