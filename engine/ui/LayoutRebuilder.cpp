/*
 * Keeps a queue of layout roots and a list of registered controllers, and turns them into
 * rebuilds. Marking a rect queues its root; RunPendingLayouts then marks controllers whose input
 * hash changed, rebuilds the queue and stores fresh hashes. Each rebuild gathers elements and
 * controllers in one walk and settles widths before heights. The shared lists have no lock, so
 * calls must come from one thread.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Quorvane::Engine {

namespace {

std::vector<Ref<RectTransform>> Pending;
std::vector<Ref<LayoutControllerComponent>> Controllers;
int RebuildCount = 0;

// The shifted copies of h make order count, so the same values folded in another order give
// another hash.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t MixSize(uint64_t h, Vector2 size) { return Mix(Mix(h, Bits(size.X)), Bits(size.Y)); }
uint64_t MixText(uint64_t h, const Object& o) {
  for (const auto& c : o.Components()) {
    const Component& component = *c;
    if (typeid(component) != typeid(Text)) continue;
    const auto& t = static_cast<const Text&>(component);
    h = Mix(h, std::hash<std::string>{}(t.Value()));
    h = Mix(h, static_cast<uint64_t>(t.FontSize()) * 4 + static_cast<uint64_t>(t.Face()));
  }
  return h;
}

// Disabled groups do not count, so disabling one ends the climb in LayoutRoot below it.
bool HasGroup(const Object& o) {
  for (const auto& c : o.Components()) {
    if (c->Enabled() && dynamic_cast<const ILayoutGroup*>(c.get())) return true;
  }
  return false;
}

// Everything a rebuild calls, gathered in one walk: elements children first (their parents'
// sizes depend on theirs), controllers parents first and self-controllers before the others on
// an object (an object settles its own size before it places its children).
struct Work {
  std::vector<ILayoutElement*> Elements;
  std::vector<ILayoutController*> Controllers;
};

// An inactive or dying object leaves out its whole subtree. Both lists are shared by the
// recursion, so the saved sizes mark where this object's own entries begin.
void Collect(Object& o, Work& work) {
  if (!o.ActiveInHierarchy() || o.IsPendingDestroy()) return;
  const size_t firstOther = work.Controllers.size();
  size_t selfEnd = firstOther;
  const auto& components = o.Components();
  const size_t elementsAt = work.Elements.size();
  int elementCount = 0;
  for (const auto& c : components) {
    if (!c->Enabled()) continue;
    const Component& component = *c;
    if (typeid(component) == typeid(RectTransform) || typeid(component) == typeid(Text) ||
        typeid(component) == typeid(Image)) {
      continue;
    }
    if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) {
      if (dynamic_cast<ILayoutSelfController*>(controller)) {
        // Inserting at selfEnd leaves ancestors' entries in place and keeps self-controllers in
        // component order: with group G already listed, a self-controller S gives S, G.
        work.Controllers.insert(work.Controllers.begin() + static_cast<std::ptrdiff_t>(selfEnd++), controller);
      } else {
        work.Controllers.push_back(controller);
      }
    }
    if (auto* element = dynamic_cast<ILayoutElement*>(c.get())) {
      work.Elements.push_back(element);
      ++elementCount;
    }
  }
  // This object's elements go after those of its children.
  std::vector<ILayoutElement*> own(work.Elements.begin() + static_cast<std::ptrdiff_t>(elementsAt), work.Elements.end());
  // Cutting the list back lets the children append first while the copy waits: parent P with
  // children A and B ends up as A, B, P.
  work.Elements.resize(elementsAt);
  for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), work);
  if (elementCount > 0) work.Elements.insert(work.Elements.end(), own.begin(), own.end());
}

int Depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Widths are measured and set for the whole tree before heights are measured, so a height can
// depend on a final width. The lists hold raw pointers, so the components must outlive all four
// passes.
void Rebuild(RectTransform& root) {
  Object& o = root.GetObject();
  if (!o.ActiveInHierarchy() || o.IsPendingDestroy()) return;
  static Work work;
  work.Elements.clear();
  work.Controllers.clear();
  Collect(o, work);
  // Copies: a controller may start a nested rebuild that reuses the scratch lists.
  const auto elements = work.Elements;
  const auto controllers = work.Controllers;
  for (ILayoutElement* e : elements) e->CalculateLayoutInputHorizontal();
  for (ILayoutController* c : controllers) c->SetLayoutHorizontal();
  for (ILayoutElement* e : elements) e->CalculateLayoutInputVertical();
  for (ILayoutController* c : controllers) c->SetLayoutVertical();
  ++RebuildCount;
}

}  // namespace

// Takes the hashes after a rebuild as the new baseline; otherwise the sizes it wrote would read as
// changes and queue another one next frame.
void LayoutRebuilder::RefreshWatchedInputs() {
  for (const auto& c : Controllers) {
    if (c && c->IsActiveAndEnabled()) c->_lastInputs = c->LayoutInputs();
  }
}

// Does nothing without an owner or while inactive; OnEnable marks the layout later.
void LayoutControllerComponent::SetDirty() {
  if (OwnerObject() && OwnerObject()->ActiveInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void LayoutControllerComponent::OnEnable() {
  LayoutRebuilder::Register(*this);
  SetDirty();
}

void LayoutControllerComponent::OnDisable() {
  // The mark below bypasses SetDirty, whose active test would drop the request if the object is
  // already inactive here.
  LayoutRebuilder::Unregister(*this);
  // Whatever this controller sized stays as it is, but the layout around it must be redone.
  if (OwnerObject()) LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

uint64_t LayoutControllerComponent::LayoutInputs() const {
  const Object& o = GetObject();
  uint64_t h = MixSize(0, o.Transform().Size());
  h = MixText(h, o);
  h = Mix(h, o.ChildCount());
  for (const auto& child : o.Children()) {
    // The address stands for identity, so replacing or reordering children changes the hash even
    // when their sizes match.
    h = Mix(h, reinterpret_cast<uintptr_t>(child.get()));
    h = Mix(h, child->ActiveSelf() ? 1 : 2);
    h = Mix(h, child->IsPendingDestroy() ? 5 : 6);
    // Size and text of a child that takes no space are left out, so changing them queues nothing.
    if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
    h = Mix(h, LayoutUtility::IsIgnored(*child) ? 3 : 4);
    h = MixSize(h, child->Transform().Size());
    h = MixText(h, *child);
  }
  return h;
}

// Two marked children of one group share a root, so they cost one rebuild.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  EnsureInstalled();
  RectTransform& root = LayoutRoot(rect);
  for (const auto& p : Pending) {
    if (p.Get() == &root) return;
  }
  Pending.emplace_back(&root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  RectTransform& root = LayoutRoot(rect);
  Rebuild(root);
  // Erasing after the rebuild also drops marks the rebuild itself put on this root, so the layout
  // phase does not repeat the work.
  std::erase_if(Pending, [&](const Ref<RectTransform>& p) { return !p || p.Get() == &root; });
  RefreshWatchedInputs();
}

void LayoutRebuilder::RunPendingLayouts() {
  RebuildCount = 0;
  for (const auto& c : Controllers) {
    if (c && c->IsActiveAndEnabled() && c->LayoutInputs() != c->_lastInputs) c->SetDirty();
  }
  if (Pending.empty()) return;
  std::vector<Ref<RectTransform>> work;
  // After the swap, marks made during these rebuilds land in the emptied queue and wait for the
  // next pass, without disturbing the loop.
  work.swap(Pending);
  // Empty handles must go before the sort, whose comparison dereferences them.
  std::erase_if(work, [](const Ref<RectTransform>& p) { return !p; });
  // Outer layouts first: they may resize the inner ones.
  std::stable_sort(work.begin(), work.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    return Depth(a->GetObject()) < Depth(b->GetObject());
  });
  for (const auto& r : work) {
    // Tested again because an earlier rebuild may have ended a later root's life.
    if (r) Rebuild(*r);
  }
  RefreshWatchedInputs();
  if (auto* app = Application::Current()) app->MarkDirty();
}

// Without a running application this does nothing; marking and registering call it again, so the
// handler is added once there is one.
void LayoutRebuilder::EnsureInstalled() {
  Application* app = Application::Current();
  if (!app || !app->InstallOnce("ui-layout")) return;
  app->AddPhaseHandler(FramePhase::Layout, [] {
    // Sizes hang on the canvas's size, so the canvases are brought up to date first.
    UiSystem::RefreshCanvases();
    RunPendingLayouts();
  });
}

int LayoutRebuilder::LastRebuildCount() { return RebuildCount; }

// Answers for the whole root: true for a rect that was never marked itself if its root is queued.
bool LayoutRebuilder::IsPending(const RectTransform& rect) {
  RectTransform& root = LayoutRoot(const_cast<RectTransform&>(rect));
  return std::any_of(Pending.begin(), Pending.end(), [&](const Ref<RectTransform>& p) { return p.Get() == &root; });
}

void LayoutRebuilder::Register(LayoutControllerComponent& controller) {
  EnsureInstalled();
  std::erase_if(Controllers, [](const Ref<LayoutControllerComponent>& c) { return !c; });
  for (const auto& c : Controllers) {
    if (c.Get() == &controller) return;
  }
  Controllers.emplace_back(&controller);
}

void LayoutRebuilder::Unregister(LayoutControllerComponent& controller) {
  std::erase_if(Controllers,
                [&](const Ref<LayoutControllerComponent>& c) { return !c || c.Get() == &controller; });
}

// Climbs only while the direct parent has an enabled group: a label in a row in a column under a
// plain panel gives the column.
RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
  Object* o = &rect.GetObject();
  while (o->Parent() && HasGroup(*o->Parent())) o = o->Parent();
  return o->Transform();
}

}  // namespace Quorvane::Engine
