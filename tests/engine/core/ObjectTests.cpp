/*
 * Follows objects and components through their life: hooks, activation, destruction, lookup,
 * cloning and reparenting. Recorder writes each hook it gets as "tag:hook" into the list behind
 * Journal, so a test checks the order of calls by comparing lists. Adding a component to an active
 * object, or activating its hierarchy, runs Awake and OnEnable at once. Start, the updates and the
 * actual removal of destroyed things wait for Application::RunFrame. Tests therefore clear the
 * log, do one step and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

using namespace Quorvane::Engine;

namespace {

// Global because the engine calls the hooks without knowing the test. While it is null, Note drops
// the entry.
std::vector<std::string>* Journal = nullptr;

// The tag is copied along with the component, so a clone reports under the same tag as its
// template.
struct Recorder : Cloneable<Recorder> {
  std::string Tag;
  explicit Recorder(std::string tag) : Tag(std::move(tag)) {}
  void Note(const std::string& what) {
    if (Journal) Journal->push_back(Tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

// Holds a plain pointer and a Ref, so that cloning is checked for both kinds of reference.
struct Pointer : Cloneable<Pointer> {
  Object* Target = nullptr;
  Ref<Recorder> Other;
  // Applied to the copy after cloning: the map turns a pointer into the template's subtree into
  // its counterpart in the copy and returns other pointers unchanged.
  void RemapReferences(const CloneMap& map) override {
    Target = map.Map(Target);
    Other = map.Map(Other);
  }
};

// Adds an object and a component in the middle of a frame, while the engine is going through its
// components. The check on Made limits this to the first Update.
struct Spawner : Component {
  Object* Made = nullptr;
  void Update() override {
    if (!Made) {
      Made = Object::Create("Spawned", &GetObject());
      Made->AddComponent<Recorder>("s");
    }
  }
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal = &log; }
  // Runs before the members are destroyed, so hooks called while app shuts down are no longer
  // recorded. Members go in reverse order, app before log.
  void TearDown() override { Journal = nullptr; }
  std::vector<std::string> log;
  Application app;
};

TEST_F(ObjectTest, HooksRunInOrderAcrossFramesAndDestructionIsDeferred) {
  Object* o = Object::Create("A");
  o->AddComponent<Recorder>("a");
  // No frame has run yet: both hooks were called inside AddComponent.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  log.clear();
  app.RunFrame();
  // Start comes once, just before the first Update, and is absent from the second frame below.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  log.clear();
  app.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate"}));

  Ref<Object> ref(o);
  Ref<Recorder> compRef(o->GetComponent<Recorder>());
  log.clear();
  Object::Destroy(o);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  app.RunFrame();
  // An object marked for destruction still takes part in the updates of the current frame; after
  // that it is disabled before it is destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ref);
  // The component went with its object, so a Ref to it reads null as well, although only the
  // object was passed to Destroy.
  EXPECT_FALSE(compRef);
  EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(ObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
  Object* o = Object::Create("Root");
  auto* spawner = o->AddComponent<Spawner>();
  app.RunFrame();
  ASSERT_NE(spawner->Made, nullptr);
  // The new component is awake at once but gets neither Start nor an update in the frame that
  // created it.
  EXPECT_EQ(log, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
  log.clear();
  app.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(ObjectTest, ActivationFollowsTheHierarchyAndDefersAwake) {
  Object* root = Object::Create("Root");
  Object* child = Object::Create("Child", root);
  root->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The child's own flag is untouched by its parent; only the combined state changes. That is why
  // activating the root brings the child back.
  EXPECT_TRUE(child->ActiveSelf());
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(log.empty()) << "no hooks on an inactive object";
  app.RunFrame();
  EXPECT_TRUE(log.empty()) << "no Start or Update while inactive";
  root->SetActive(true);
  // The Awake held back when the component was added is made up for now, ahead of OnEnable.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  log.clear();
  child->GetComponent<Recorder>()->SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  log.clear();
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(log.empty()) << "a disabled component hears nothing of activation";
}

TEST_F(ObjectTest, PauseResumeAndQuitReachAwakeComponents) {
  Object::Create("A")->AddComponent<Recorder>("a");
  log.clear();
  InputEvent pause;
  pause.Type = InputEventType::AppPaused;
  app.InjectEvent(pause);
  app.RunFrame();
  InputEvent resume;
  resume.Type = InputEventType::AppResumed;
  app.InjectEvent(resume);
  app.RunFrame();
  app.Quit();
  // Frames also log Start and the updates. Filtering leaves the three application hooks in their
  // order of arrival.
  std::vector<std::string> app_events;
  for (const auto& e : log) {
    if (e == "a:Pause" || e == "a:Resume" || e == "a:Quit") app_events.push_back(e);
  }
  EXPECT_EQ(app_events, (std::vector<std::string>{"a:Pause", "a:Resume", "a:Quit"}));
  EXPECT_TRUE(app.IsQuitting());
}

TEST_F(ObjectTest, FindByNamePathAndComponentsUpAndDown) {
  Object* root = Object::Create("Canvas");
  Object* panel = Object::Create("Panel", root);
  Object* ok = Object::Create("Ok", panel);
  Object* label = Object::Create("Label", ok);
  label->AddComponent<Recorder>("l");
  root->AddComponent<Pointer>();
  // A path given to an object starts at its children and leaves out its own name, whereas a path
  // given to the scene starts with the root object's name.
  EXPECT_EQ(root->Find("Panel/Ok/Label"), label);
  EXPECT_EQ(root->Find("Panel"), panel);
  EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(root->Find(""), nullptr);
  EXPECT_EQ(root->FindDeep("Label"), label);
  EXPECT_EQ(label->Path(), "Canvas/Panel/Ok/Label");
  EXPECT_EQ(app.Scenes().ActiveScene()->Find("Canvas/Panel/Ok"), ok);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), label->GetComponent<Recorder>());
  EXPECT_EQ(label->GetComponentInParent<Pointer>(), root->GetComponent<Pointer>());
  // The transform is found like other components, so it also counts in Components().
  EXPECT_EQ(label->GetComponent<RectTransform>(), &label->Transform());
  // Searches downward skip inactive objects unless true is passed.
  ok->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), label->GetComponent<Recorder>());
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(ObjectTest, SiblingOrderMoves) {
  Object* root = Object::Create("Root");
  Object* a = Object::Create("A", root);
  Object* b = Object::Create("B", root);
  Object* c = Object::Create("C", root);
  auto names = [&] {
    std::string s;
    for (const auto& child : root->Children()) s += child->Name();
    return s;
  };
  a->SetAsLastSibling();
  EXPECT_EQ(names(), "BCA");
  a->SetAsFirstSibling();
  EXPECT_EQ(names(), "ABC");
  // The index is the place after the move: C goes from 2 to 1 and pushes B from 1 to 2.
  c->SetSiblingIndex(1);
  EXPECT_EQ(names(), "ACB");
  EXPECT_EQ(b->SiblingIndex(), 2u);
}

TEST_F(ObjectTest, CloneCopiesSubtreeAndRemapsInnerReferences) {
  Object* root = Object::Create("Root");
  Object* tmpl = Object::Create("Card", root);
  Object* face = Object::Create("Face", tmpl);
  auto* rec = face->AddComponent<Recorder>("t");
  auto* ptr = tmpl->AddComponent<Pointer>();
  ptr->Target = face;
  ptr->Other = rec;
  Object* outside = Object::Create("Outside", root);
  auto* ptr2 = face->AddComponent<Pointer>();
  // Points out of the template, unlike the two references above, so the copy must keep it as it
  // is.
  ptr2->Target = outside;
  tmpl->AddTag("card");
  tmpl->Transform().SetAnchoredPosition({12, 34});
  log.clear();

  Object* copy = Object::Instantiate(*tmpl);
  ASSERT_NE(copy, tmpl);
  // Without a given parent, the copy is placed beside its template.
  EXPECT_EQ(copy->Parent(), root);
  EXPECT_EQ(copy->Name(), "Card");
  EXPECT_TRUE(copy->HasTag("card"));
  EXPECT_EQ(copy->Transform().AnchoredPosition(), (Vector2{12, 34}));
  Object* copyFace = copy->Find("Face");
  ASSERT_NE(copyFace, nullptr);
  EXPECT_NE(copyFace, face);
  auto* copyPtr = copy->GetComponent<Pointer>();
  EXPECT_EQ(copyPtr->Target, copyFace);
  EXPECT_EQ(copyPtr->Other.Get(), copyFace->GetComponent<Recorder>());
  EXPECT_EQ(copyFace->GetComponent<Pointer>()->Target, outside) << "references out of the subtree stay";
  // The log was cleared before cloning, so these entries belong to the copy alone: it is woken
  // like a new component, and the template hears nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
}

TEST_F(ObjectTest, ReparentingKeepsTheScreenPlace) {
  app.SetScreenSize({1000, 1000});
  Object* a = Object::Create("A");
  a->Transform().Place({0, 0}, {400, 400}, {100, 100});
  a->Transform().SetLocalScale(2);
  a->Transform().SetRotation(30);
  Object* b = Object::Create("B");
  b->Transform().Place({0, 0}, {50, 50}, {700, 300});
  const Quad before = b->Transform().ScreenCorners();
  // True keeps the place on the screen, so b's local values must undo those of a: scale 1 / 2 =
  // 0.5 and rotation 0 - 30 = -30.
  b->SetParent(a, true);
  EXPECT_EQ(b->Parent(), a);
  const Quad after = b->Transform().ScreenCorners();
  // Compared with a tolerance, since the corners pass through sines and cosines on the way.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after.Corners[i].X, before.Corners[i].X, 0.05f) << i;
    EXPECT_NEAR(after.Corners[i].Y, before.Corners[i].Y, 0.05f) << i;
  }
  EXPECT_NEAR(b->Transform().LocalScale().X, 0.5f, 1e-4f);
  EXPECT_NEAR(b->Transform().Rotation(), -30.0f, 1e-3f);
  Object* c = Object::Create("C");
  c->Transform().Place({0, 0}, {50, 50}, {10, 10});
  // False keeps the local values instead, so the object moves on the screen along with its new
  // parent.
  c->SetParent(a, false);
  EXPECT_EQ(c->Transform().AnchoredPosition(), (Vector2{10, 10}));
  a->SetParent(b);  // under its own child: refused
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(ObjectTest, DestroyedComponentLeavesObjectAndRefsReadNull) {
  Object* o = Object::Create("O");
  auto* rec = o->AddComponent<Recorder>("r");
  Ref<Recorder> ref(rec);
  // A Ref to the base type made from the Recorder's Ref must go null together with it.
  Ref<Component> base = ref;
  Object::Destroy(rec);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "pending components are not found";
  app.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(base);
  EXPECT_TRUE(o->Life()->Alive);
  // The one left is the RectTransform. Destroying a component leaves its object alive.
  EXPECT_EQ(o->Components().size(), 1u);
}

}  // namespace
