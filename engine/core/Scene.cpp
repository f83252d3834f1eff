/*
 * Keeps the loaded scenes, plus one persistent scene that outlives them, and builds or destroys
 * scenes by name. Registered builders fill a new scene; LoadScene runs them at once, while the
 * async calls queue a request that Process works through from the front, one step per call. Both
 * ways end in Build and Unload, which keep the active scene valid and send the events. TargetScene
 * tells which scene new objects belong to, and this depends on the scene being built and the
 * active one.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace Quorvane::Engine {

namespace {
// A static inside the function is created on first use, so Register works even while other statics
// are being initialised. The map is shared by all managers.
std::map<std::string, SceneBuilder>& Builders() {
  static std::map<std::string, SceneBuilder> builders;
  return builders;
}
}  // namespace

Scene::~Scene() {
  // Children before parents, later roots first, each with its hooks.
  while (!_roots.empty()) Object::DestroyImmediate(_roots.back().get());
}

Object* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : _roots) {
    // Among equal names the first root wins. Skipping those about to be destroyed lets a
    // replacement with the same name be found right away.
    if (root->Name() == name && !root->IsPendingDestroy()) return root.get();
  }
  return nullptr;
}

Object* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  // "A/B/C" looks up root "A" and passes "B/C" on to it; without a slash the whole path is the
  // root's name.
  Object* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

// The persistent scene stays out of _scenes, which is why Unload ignores it.
SceneManager::SceneManager() : _persistent(std::make_unique<Scene>(PersistentSceneName)) { _persistent->_loaded = true; }

SceneManager::~SceneManager() { UnloadAll(); }

SceneManager& SceneManager::Instance() { return Application::Instance().Scenes(); }

void SceneManager::Register(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error("Scene {0} is not registered", name);
    // Failure comes back as a finished operation, not as null, so callers can await the result
    // either way.
    op->Finish(false);
    return op;
  }
  // Whether the scene is already loaded is checked in Process, as an unload queued earlier may
  // remove it by then.
  _pending.push_back({true, name, op, 0});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsLoaded(name)) {
    // A scene whose load is still queued may be unloaded too: requests run in order, so it will be
    // there when this one's turn comes.
    const bool loading = std::any_of(_pending.begin(), _pending.end(), [&](const Pending& p) { return p.Load && p.Name == name; });
    if (!loading) {
      Log::Warning("Scene {0} is not loaded and cannot be unloaded", name);
      op->Finish(false);
      return op;
    }
  }
  _pending.push_back({false, name, op, 0});
  return op;
}

// Bypasses the queue: the scene is complete on return, whatever is still pending.
Scene* SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene {0} is not registered", name);
    return nullptr;
  }
  if (IsLoaded(name)) {
    Log::Warning("Scene {0} is already loaded", name);
    return nullptr;
  }
  return Build(name);
}

Scene* SceneManager::Build(const std::string& name) {
  auto owned = std::make_unique<Scene>(name);
  Scene* scene = owned.get();
  // Listed before its builder runs but not yet marked loaded, so Scenes shows it while GetScene
  // and IsLoaded do not.
  _scenes.push_back(std::move(owned));
  // Remembered because a builder may load another scene; afterwards new objects go to the outer
  // one again.
  Scene* previousBuilding = _building;
  _building = scene;
  // Indexing would insert an empty builder for an unknown name, so callers check IsRegistered
  // first.
  Builders()[name](*scene);
  _building = previousBuilding;
  scene->_loaded = true;
  // Only the first scene becomes active by loading; later ones leave the choice alone.
  if (!_active) _active = scene;
  if (auto* app = Application::Current()) app->MarkDirty();
  SceneLoaded.Invoke(scene);
  return scene;
}

void SceneManager::Unload(Scene* scene) {
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
  if (it == _scenes.end()) return;
  // Copied, since the event fires after the scene is gone.
  const std::string name = scene->Name();
  // Out of the list before its objects die, so their hooks can no longer find it by name. The
  // active scene moves on first as well, to the earliest one left, so nothing new lands in the
  // dying scene.
  std::unique_ptr<Scene> owned = std::move(*it);
  _scenes.erase(it);
  if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
  owned->_loaded = false;
  owned.reset();
  if (auto* app = Application::Current()) app->MarkDirty();
  SceneUnloaded.Invoke(name);
}

bool SceneManager::IsLoaded(const std::string& name) const { return GetScene(name) != nullptr; }

Scene* SceneManager::GetScene(const std::string& name) const {
  if (name == PersistentSceneName) return _persistent.get();
  for (const auto& s : _scenes) {
    if (s->Name() == name && s->_loaded) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() const {
  std::vector<Scene*> all{_persistent.get()};
  for (const auto& s : _scenes) all.push_back(s.get());
  return all;
}

// The scene being built comes before the active one, so a builder's objects land in its own scene.
Scene* SceneManager::TargetScene() {
  if (_building) return _building;
  if (_active) return _active;
  // Objects made with no scene at all (tools, tests) get one of their own.
  auto owned = std::make_unique<Scene>("Untitled");
  owned->_loaded = true;
  _active = owned.get();
  _scenes.push_back(std::move(owned));
  return _active;
}

// Moves the whole tree that `object` belongs to, as scenes own only roots.
void SceneManager::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  while (object->Parent()) object = object->Parent();
  SceneManager& manager = Instance();
  Scene* from = object->GetScene();
  if (from == manager._persistent.get()) return;
  auto& list = from->_roots;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
  if (it == list.end()) return;
  // Ownership is taken before the erase, which would otherwise destroy the object.
  auto owned = std::move(*it);
  list.erase(it);
  object->SetSceneRecursive(manager._persistent.get());
  manager._persistent->_roots.push_back(std::move(owned));
}

void SceneManager::Process() {
  // One operation at a time, in the order asked for: a load waiting for activation holds the rest.
  if (_pending.empty()) return;
  Pending& p = _pending.front();
  ++p.Steps;
  if (p.Load) {
    // Loading takes at least two frames before activation, like reading real content would.
    if (p.Steps == 1) {
      p.Operation->SetProgress(0.5f);
      return;
    }
    p.Operation->SetProgress(0.9f);
    if (!p.Operation->AllowSceneActivation()) return;
    // Popped before building, because the builder may queue requests or unload everything; `p` is
    // invalid after the pop.
    Pending done = std::move(p);
    _pending.pop_front();
    if (IsLoaded(done.Name)) {
      Log::Warning("Scene {0} is already loaded", done.Name);
      done.Operation->Finish(false);
      return;
    }
    Build(done.Name);
    // Finished last, so whoever waits on the operation finds the scene loaded.
    done.Operation->Finish(true);
    return;
  }
  Pending done = std::move(p);
  _pending.pop_front();
  Scene* scene = GetScene(done.Name);
  // The scene may have gone since the request was queued, and GetScene also returns the persistent
  // scene, which must stay.
  if (!scene || scene == _persistent.get()) {
    Log::Warning("Scene {0} is not loaded and cannot be unloaded", done.Name);
    done.Operation->Finish(false);
    return;
  }
  Unload(scene);
  done.Operation->Finish(true);
}

// Newest scenes go first and persistent objects last. The loops look at the lists afresh each
// time, so what hooks create on the way is destroyed too. The persistent scene itself remains,
// emptied.
void SceneManager::UnloadAll() {
  while (!_scenes.empty()) Unload(_scenes.back().get());
  if (_persistent) {
    while (!_persistent->_roots.empty()) Object::DestroyImmediate(_persistent->_roots.back().get());
  }
  _pending.clear();
}

}  // namespace Quorvane::Engine
