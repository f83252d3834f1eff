#pragma once
// The object tree: named objects with ordered children and components, weak Ref handles,
// activation, cloning and deferred destruction.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quorvane::Engine {

class Object;
class Component;
class RectTransform;
class Scene;
class Routine;
class RoutineHandle;

// Shared by an object or component and every Ref to it; cleared when it is destroyed.
struct LifeToken {
  bool Alive = true;
};

// A weak handle to an Object or a Component: reads null once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _life(target ? target->Life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return _life && _life->Alive ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* _target = nullptr;
  std::shared_ptr<LifeToken> _life;
};

// Maps each object and component of a cloned template to its copy, so clones can point at
// their own parts instead of the template's.
class CloneMap {
 public:
  void Add(const void* original, void* copy) { _map[original] = copy; }
  // The copy of `original`, or `original` itself when it lies outside the cloned subtree.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = _map.find(original);
    return it == _map.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  Ref<T> Map(const Ref<T>& original) const {
    return Ref<T>(Map(original.Get()));
  }

 private:
  std::unordered_map<const void*, void*> _map;
};

class Component {
 public:
  Component() = default;
  // A copy keeps the settings but belongs to no object yet (used by Clone).
  Component(const Component& other) : _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& GetObject() const { return *_object; }
  // Null before the component is attached.
  Object* OwnerObject() const { return _object; }
  RectTransform& Transform() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; it runs until its first wait at once.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // A copy for a cloned object, or null when this component cannot be cloned.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a subtree is cloned: repoint references to objects and components inside it.
  virtual void RemapReferences(const CloneMap&) {}

  const std::shared_ptr<LifeToken>& Life() const { return _life; }
  bool IsDestroyed() const { return !_life->Alive; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class Application;
  friend class SceneManager;

  Object* _object = nullptr;
  std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
  bool _pendingDestroy = false;
};

// Components that copy themselves with their copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

class Object {
 public:
  // A new object under `parent`, or a root of the scene being built / the active scene.
  static Object* Create(std::string name, Object* parent = nullptr);
  // A root object in `scene`.
  static Object* Create(std::string name, Scene& scene);
  // Copies `original` with its subtree and clonable components under `parent` (or beside
  // the original when null). The copy is named like the original.
  static Object* Instantiate(const Object& original, Object* parent = nullptr);
  // Marks the object and its subtree for destruction at the end of the frame.
  static void Destroy(Object* object);
  static void Destroy(Component* component);
  // Destroys at once; for teardown, never from inside the object's own hooks.
  static void DestroyImmediate(Object* object);

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Names from the scene root down, joined by '/'.
  std::string Path() const;

  Object* Parent() const { return _parent; }
  Scene* GetScene() const { return _scene; }
  // Moves the object under `parent` (null: a root of its scene) at the end of the child list.
  // With worldPositionStays it keeps its place, rotation and scale on screen.
  void SetParent(Object* parent, bool worldPositionStays = true);
  bool IsChildOf(const Object* ancestor) const;

  size_t ChildCount() const { return _children.size(); }
  Object* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
  // The direct child of that name, or a slash path of names ("Panel/Ok/Label").
  Object* Find(std::string_view pathOrName) const;
  // The first object of that name anywhere below, depth first.
  Object* FindDeep(std::string_view name) const;

  // Index among its siblings; the last one draws on top.
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  const std::set<std::string>& Tags() const { return _tags; }
  void AddTag(std::string tag) { _tags.insert(std::move(tag)); }
  void RemoveTag(const std::string& tag) { _tags.erase(tag); }
  bool HasTag(const std::string& tag) const { return _tags.count(tag) != 0; }

  RectTransform& Transform() const { return *_transform; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (c->_pendingDestroy) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_pendingDestroy) found.push_back(t);
    }
    return found;
  }
  // On this object or the first below it (depth first); inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  // On this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  const std::shared_ptr<LifeToken>& Life() const { return _life; }
  bool IsPendingDestroy() const { return _pendingDestroy; }

 private:
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class Application;

  Object(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Object> Detach();
  void SetSceneRecursive(Scene* scene);
  void UpdateActiveInHierarchy(bool parentActive);
  void RunDisableAndDestroyHooks();
  void MarkLifeEnded();
  void RemoveDestroyedComponents();
  static Object* CloneInto(const Object& original, Object* parent, Scene* scene, CloneMap& map,
                           std::vector<Object*>& created);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (const auto& child : _children) child->CollectInChildren<T>(found, includeInactive);
  }
  static void ActivateComponent(Component& component);
  static void DeactivateComponent(Component& component);

  std::string _name;
  Object* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Object>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  RectTransform* _transform = nullptr;
  std::set<std::string> _tags;
  std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _pendingDestroy = false;
};

template <class T>
T* Component::GetComponent() const {
  return _object ? _object->GetComponent<T>() : nullptr;
}

}  // namespace Quorvane::Engine
