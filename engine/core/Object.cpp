/*
 * Runs the life of objects and components in the tree, from creation and activation through moving
 * and cloning to destruction. Parents own their children and scenes own their roots through
 * unique_ptr, so a move takes the owning pointer out of one list and puts it in another.
 * Activation flows down the tree through UpdateActiveInHierarchy, and flags on each component pair
 * OnEnable with OnDisable. Destroy only marks and queues its target, while DestroyImmediate runs
 * the hooks, ends the life tokens so that Ref handles read null, and then frees the subtree.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace Quorvane::Engine {

// ---- Component ----

Component::~Component() { _life->Alive = false; }

RectTransform& Component::Transform() const { return _object->Transform(); }

const std::string& Component::Name() const { return _object->Name(); }

bool Component::IsActiveAndEnabled() const {
  // Turns false as soon as Destroy marks the component, before its OnDisable has run.
  return _enabled && _object && _object->ActiveInHierarchy() && !_pendingDestroy;
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive object only the flag changes; the hooks wait until the object becomes active.
  if (!_object || !_object->ActiveInHierarchy()) return;
  if (enabled) {
    Object::ActivateComponent(*this);
  } else {
    Object::DeactivateComponent(*this);
  }
  if (auto* app = Application::Current()) app->MarkDirty();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Routine not started: {0} is inactive", _object ? _object->Path() : std::string("(none)"));
    return {};
  }
  return Application::Instance().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // Only the owner can stop a routine this way; an empty handle or another component's is ignored.
  if (handle.State() && handle.State()->Owner == this) Application::Instance().Routines().Stop(handle.State());
}

void Component::StopAllRoutines() {
  if (auto* app = Application::Current()) app->Routines().StopAllOf(this);
}

// ---- Object ----

Object::Object(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

Object::~Object() {
  _life->Alive = false;
  // Children go first so no child outlives the components it may point at.
  _children.clear();
  // Both lists are cleared by hand because members are otherwise destroyed in reverse order of
  // declaration, components before children.
  _components.clear();
}

Object* Object::Create(std::string name, Object* parent) {
  if (parent) {
    auto owned = std::unique_ptr<Object>(new Object(std::move(name), parent->_scene));
    Object* raw = owned.get();
    raw->_parent = parent;
    // Copied before the transform is added, since Attach activates by this flag: under an inactive
    // parent no Awake runs yet.
    raw->_activeInHierarchy = parent->_activeInHierarchy;
    parent->_children.push_back(std::move(owned));
    raw->_transform = raw->AddComponent<RectTransform>();
    if (auto* app = Application::Current()) app->MarkDirty();
    return raw;
  }
  Scene* scene = Application::Instance().Scenes().TargetScene();
  return Create(std::move(name), *scene);
}

Object* Object::Create(std::string name, Scene& scene) {
  auto owned = std::unique_ptr<Object>(new Object(std::move(name), &scene));
  Object* raw = owned.get();
  scene._roots.push_back(std::move(owned));
  raw->_transform = raw->AddComponent<RectTransform>();
  if (auto* app = Application::Current()) app->MarkDirty();
  return raw;
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before activation, so Awake and OnEnable can already reach their object.
  raw->_object = this;
  _components.push_back(std::move(component));
  if (_activeInHierarchy) ActivateComponent(*raw);
  if (auto* app = Application::Current()) app->MarkDirty();
}

void Object::ActivateComponent(Component& c) {
  if (c._pendingDestroy) return;
  // Awake runs once, at the first activation, even on a disabled component, because _enabled is
  // checked only afterwards. Setting the flag first keeps a re-entrant activation from running it
  // twice.
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  // Awake may have disabled or deactivated it.
  if (c._enabled && !c._enableCalled && c._object->_activeInHierarchy) {
    // Set before the call, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    c._enableCalled = true;
    c.OnEnable();
  }
}

void Object::DeactivateComponent(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  c.OnDisable();
  // Comes after OnDisable, so routines started by that hook are stopped as well.
  if (auto* app = Application::Current()) app->Routines().StopAllOf(&c);
}

std::string Object::Path() const {
  std::string path = _name;
  for (const Object* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
  return path;
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = _parent; o; o = o->_parent) {
    if (o == ancestor) return true;
  }
  return false;
}

// Takes the owning pointer out of the parent's or scene's list and returns it, or null when the
// object is not listed. _parent and _scene keep their old values, so the caller must update them
// or drop the object.
std::unique_ptr<Object> Object::Detach() {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void Object::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Such a move would make a loop that owns itself and hangs from no scene.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("Cannot move {0} under its own descendant {1}", Path(), parent->Path());
    return;
  }
  // Both are read before the move, because afterwards they would follow the new parent.
  const Vector2 screenPivot = _transform->LocalToScreenPoint({0, 0});
  const Affine oldWorld = _transform->LocalToScreen();
  auto owned = Detach();
  if (!owned) return;
  _parent = parent;
  if (parent) {
    SetSceneRecursive(parent->_scene);
    parent->_children.push_back(std::move(owned));
  } else {
    _scene->_roots.push_back(std::move(owned));
  }
  RectTransform::Invalidate();
  if (worldPositionStays && !_transform->HasRootSpace()) {
    const Affine parentWorld = parent ? parent->Transform().LocalToScreen() : Affine{};
    const Vector2 parentScale = parentWorld.ScaleFactors();
    const Vector2 worldScale = oldWorld.ScaleFactors();
    // Local rotation is the screen rotation less the parent's: 90 under a parent at 30 becomes 60.
    _transform->SetRotation(oldWorld.RotationDegrees() - parentWorld.RotationDegrees());
    // Under a parent scaled to zero no local scale can restore the size, so the old one stays.
    if (parentScale.X > 0 && parentScale.Y > 0) {
      const float squash = std::cos(_transform->YRotation() * 3.14159265f / 180.0f);
      // Scale is the ratio to the parent's, with X also divided by the cosine of the Y rotation:
      // at 60 degrees a ratio of 0.5 becomes 0.5 / 0.5 = 1. Near 90 degrees the divisor nears
      // zero, so the old X scale is kept.
      const float sx = std::fabs(squash) > 1e-6f ? worldScale.X / parentScale.X / squash : _transform->LocalScale().X;
      _transform->SetLocalScale(Vector2{sx, worldScale.Y / parentScale.Y});
    }
    _transform->SetScreenPosition(screenPivot);
  }
  const bool parentActive = parent ? parent->_activeInHierarchy : true;
  // Hooks run only if the new parent changes the effective state.
  UpdateActiveInHierarchy(parentActive);
  if (auto* app = Application::Current()) app->MarkDirty();
}

Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    // Takes the first live match at each level and does not back up: with two children named
    // "Panel", "Panel/Ok" is looked for only in the first.
    for (const auto& child : current->_children) {
      if (child->_name == part && !child->_pendingDestroy) {
        next = child.get();
        break;
      }
    }
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return current == this ? nullptr : const_cast<Object*>(current);
}

Object* Object::FindDeep(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_name == name && !child->_pendingDestroy) return child.get();
    if (Object* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

size_t Object::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  const size_t current = SiblingIndex();
  // Too large an index means the last place, which SetAsLastSibling relies on.
  if (index >= list.size()) index = list.size() - 1;
  if (index == current) return;
  auto owned = std::move(list[current]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
  // The index counts after the removal: moving A to 1 in A, B, C leaves B, C and then gives B, A,
  // C.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  if (auto* app = Application::Current()) app->MarkDirty();
}

void Object::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
  if (auto* app = Application::Current()) app->MarkDirty();
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && _activeSelf;
  // When the effective state stays the same, the subtree needs no visit, since children depend
  // only on this value and their own flag.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (now) {
      ActivateComponent(c);
    } else {
      DeactivateComponent(c);
    }
    if (_activeInHierarchy != now) return;  // a hook flipped us again; that call finished the job
  }
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy(now);
}

void Object::Destroy(Object* object) {
  if (!object || object->_pendingDestroy) return;
  // Marked at once, so a second Destroy does not queue it again and Find skips it from now on.
  object->_pendingDestroy = true;
  Application::Instance().QueueDestroy(object);
}

void Object::Destroy(Component* component) {
  if (!component || component->_pendingDestroy) return;
  if (dynamic_cast<RectTransform*>(component)) {
    Log::Error("The transform of {0} cannot be destroyed on its own", component->GetObject().Path());
    return;
  }
  component->_pendingDestroy = true;
  Application::Instance().QueueDestroy(component);
}

void Object::RunDisableAndDestroyHooks() {
  // Children go first, so a parent's hooks run while its own components still exist but after
  // those below it.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->RunDisableAndDestroyHooks();
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    DeactivateComponent(c);
    // OnDestroy pairs with Awake; a component that never woke gets neither.
    if (c._awoken) c.OnDestroy();
  }
}

// Ends every token in the subtree before any memory is freed, so a Ref read in a destructor gives
// null even for a part not yet deleted.
void Object::MarkLifeEnded() {
  _life->Alive = false;
  for (auto& c : _components) c->_life->Alive = false;
  for (auto& child : _children) child->MarkLifeEnded();
}

void Object::DestroyImmediate(Object* object) {
  if (!object) return;
  object->_pendingDestroy = true;
  object->RunDisableAndDestroyHooks();
  object->MarkLifeEnded();
  auto owned = object->Detach();
  owned.reset();
  if (auto* app = Application::Current()) app->MarkDirty();
}

void Object::RemoveDestroyedComponents() {
  for (size_t i = 0; i < _components.size();) {
    Component& c = *_components[i];
    if (!c._pendingDestroy) {
      ++i;
      continue;
    }
    DeactivateComponent(c);
    if (c._awoken) c.OnDestroy();
    c._life->Alive = false;
    // The hooks may have changed the list; find it again.
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& p) { return p.get() == &c; });
    // The index stays put, because the next component slides into the freed slot.
    if (it != _components.end()) _components.erase(it);
  }
}

Object* Object::CloneInto(const Object& original, Object* parent, Scene* scene, CloneMap& map,
                          std::vector<Object*>& created) {
  auto owned = std::unique_ptr<Object>(new Object(original._name, scene));
  Object* copy = owned.get();
  copy->_parent = parent;
  copy->_activeSelf = original._activeSelf;
  copy->_tags = original._tags;
  // Components are attached later, once the whole tree exists, so Awake sees a complete copy.
  copy->_activeInHierarchy = false;
  if (parent) {
    parent->_children.push_back(std::move(owned));
  } else {
    scene->_roots.push_back(std::move(owned));
  }
  map.Add(&original, copy);
  created.push_back(copy);
  for (const auto& c : original._components) {
    if (c->_pendingDestroy) continue;
    auto clone = c->Clone();
    if (!clone) {
      Log::Warning("A component of {0} cannot be cloned and was left out", original.Path());
      continue;
    }
    // Recorded so that RemapReferences can later turn pointers to the original into pointers to
    // the copy.
    map.Add(c.get(), clone.get());
    clone->_object = copy;
    copy->_components.push_back(std::move(clone));
  }
  copy->_transform = copy->GetComponent<RectTransform>();
  // Transform() dereferences this pointer, so a copy left without a transform gets a default one.
  if (!copy->_transform) {
    auto t = std::make_unique<RectTransform>();
    t->_object = copy;
    copy->_transform = t.get();
    copy->_components.insert(copy->_components.begin(), std::move(t));
  }
  for (const auto& child : original._children) {
    if (!child->_pendingDestroy) CloneInto(*child, copy, scene, map, created);
  }
  return copy;
}

Object* Object::Instantiate(const Object& original, Object* parent) {
  Scene* scene = parent ? parent->_scene : original._scene;
  if (!parent) parent = original._parent;
  CloneMap map;
  std::vector<Object*> created;
  Object* copy = CloneInto(original, parent, scene, map, created);
  // Remapping waits for the whole tree, since a component may refer to one cloned after it, and
  // comes before activation, so Awake sees the copy's own parts.
  for (Object* o : created) {
    for (auto& c : o->_components) c->RemapReferences(map);
  }
  RectTransform::Invalidate();
  // The copies were built inactive, so this call runs Awake and OnEnable down the tree, provided
  // the parent and the copy's own flag are active.
  copy->UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
  if (auto* app = Application::Current()) app->MarkDirty();
  return copy;
}

}  // namespace Quorvane::Engine
